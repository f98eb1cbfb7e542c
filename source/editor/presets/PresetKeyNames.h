#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// How the editor reads preset keys ("Factory/Vox Push", "User/Sub/Mine", a bare "Mine").

// True for a key with a '/' that does not begin with "User/" (case ignored; '\' counts as '/'):
// "Factory/Default" and "Other/X" are factory keys, "User/Mine" and a bare "Default" are not.
bool isFactoryPresetPath (const juce::String& key);

struct PresetKeyParts
{
    juce::String section;   // the text before the first '/'
    juce::String label;     // the text after the last '/'
};

// Nothing when the key has no '/', begins or ends with one, or either part is empty.
std::optional<PresetKeyParts> splitPresetKey (const juce::String& key);

// The label of a key that splits, else the whole key.
juce::String presetDisplayName (const juce::String& key);

// The key a load asks for: the name trimmed, "Factory/Default" for an empty one.
juce::String presetKeyToLoad (const juce::String& name);
