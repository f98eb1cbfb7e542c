#pragma once

#include "EmbeddedPresets.h"
#include "PresetKeys.h"
#include "PresetSaveResult.h"

#include <juce_audio_processors/juce_audio_processors.h>

// The processor's preset folders: "Tavrix/<product>/Presets" in the user's application-data
// folder, with "Factory" and "User" inside. Presets are named by keys, their paths relative to
// that root without the ".tav" extension ("Factory/Default", "User/My Preset").
//
// Construction creates the folders, installs the factory presets once per process and then
// synchronises them with the shipped set (file input and output on the constructing thread).
// Everything else runs on the message thread.
class PresetLibrary
{
public:
    PresetLibrary (juce::AudioProcessorValueTreeState& state, const juce::String& productName);

    // The same, on a preset root of the caller's choosing.
    PresetLibrary (juce::AudioProcessorValueTreeState& state, const juce::String& productName,
                   const juce::File& presetRoot);

    const juce::File& getRootFolder() const noexcept    { return rootFolder; }
    const juce::File& getFactoryFolder() const noexcept { return factoryFolder; }
    const juce::File& getUserFolder() const noexcept    { return userFolder; }

    // The key of every preset file under the root that resolvePresetFile maps to that very file,
    // sorted ignoring case.
    juce::StringArray listPresets() const;

    // The file of a key, which need not exist; a file with an empty path when the key is refused.
    // A key can never lead outside the root.
    juce::File resolvePresetFile (const juce::String& key) const;

    static const std::vector<EmbeddedPresets::ShippedPreset>& shippedPresetList();

    // Applies a preset file to the parameter state, keeping Bypass; false leaves the state untouched.
    bool loadPresetFile (const juce::File& presetFile);

    // Saves the current state as "User/<cleaned name>"; the key is set only on success.
    PresetSaveResult saveUserPreset (const juce::String& typedName, juce::String& savedKey);

    PresetSaveResult resolveUserPresetTarget (const juce::String& key);
    PresetSaveResult prepareUserPresetTarget (const juce::File& target) const;
    PresetSaveResult writeUserPresetFile (const juce::File& target);

private:
    void installFactoryPresetsOncePerProcess() const;

    juce::AudioProcessorValueTreeState& parameterState;
    juce::String productName;
    juce::File rootFolder, factoryFolder, userFolder;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetLibrary)
};
