#pragma once

#include "editor/presets/PresetListEntry.h"

#include <juce_core/juce_core.h>

#include <vector>

class PresetLibrary;

// The keys without repeats (case ignored, the first kept), in natural order, each labelled by its key.
std::vector<PresetListEntry> buildPresetList (const juce::StringArray& keys);

// The same for every preset the library lists; empty without a library.
std::vector<PresetListEntry> buildPresetList (const PresetLibrary* library);

// The key "<" (step -1) or ">" (step +1) loads: the neighbour of the current key (found ignoring
// case; the first entry when it is not listed or empty), wrapping at both ends. Empty for an empty list.
juce::String stepPresetKey (const std::vector<PresetListEntry>& entries, const juce::String& currentKey, int step);
