#pragma once

#include <juce_core/juce_core.h>

// One preset of the editor's sorted list: its key, the text shown for it, and whether it is a
// factory preset.
struct PresetListEntry
{
    juce::String key;
    juce::String label;
    bool isFactory = false;

    bool operator== (const PresetListEntry& other) const
    {
        return key == other.key && label == other.label && isFactory == other.isFactory;
    }
};
