#pragma once

#include <juce_core/juce_core.h>

#include <vector>

class PresetLibrary;

// One preset of the editor's flat preset list.
struct PresetListEntry
{
    juce::String key;     // a preset key, e.g. "Factory/Default"
    juce::String label;   // the text shown for it
    bool isFactory = false;

    bool operator== (const PresetListEntry& other) const
    {
        return key == other.key && label == other.label && isFactory == other.isFactory;
    }
};

// The keys without repeats (case ignored, the first kept), in natural order, each labelled by its key.
std::vector<PresetListEntry> buildPresetList (const juce::StringArray& keys);

// The same for every preset the library lists; empty without a library.
std::vector<PresetListEntry> buildPresetList (const PresetLibrary* library);

// The key "<" (step -1) or ">" (step +1) loads: the neighbour of the current key (found ignoring
// case; the first entry when it is not listed or empty), wrapping at both ends. Empty for an empty list.
juce::String stepPresetKey (const std::vector<PresetListEntry>& entries, const juce::String& currentKey, int step);
