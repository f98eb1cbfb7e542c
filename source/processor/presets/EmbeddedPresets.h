#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// The factory presets compiled into the plug-in and where each one belongs under the preset root.
namespace EmbeddedPresets
{
struct ShippedPreset
{
    juce::String embeddedFileName;   // "Drum Parallel.tav"
    juce::String targetPath;         // "Factory/Drum Parallel.tav", relative to the preset root
};

// The eleven shipped factory presets, "Default" first.
const std::vector<ShippedPreset>& shippedPresetList();

// The embedded-data name of a file: every character but letters and digits becomes '_', and a
// leading digit gets a '_' in front ("Drum Parallel.tav" gives "Drum_Parallel_tav").
juce::String embeddedResourceName (const juce::String& fileName);

struct Data
{
    const void* bytes = nullptr;
    size_t size = 0;

    bool isValid() const noexcept { return bytes != nullptr && size > 0; }
};

// The entry of this resource name, if there is one.
Data findResource (const juce::String& resourceName);

// Looks the name up as a resource name, then through the embedded file names (case ignored).
Data findByFileName (const juce::String& fileName);
} // namespace EmbeddedPresets
