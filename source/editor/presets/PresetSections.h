#pragma once

#include "PresetList.h"

#include <map>
#include <vector>

// The preset list grouped for the browser: one list per section ("Factory", or any other folder
// under the preset root) and the user presets, which include keys that do not split.
struct PresetSections
{
    std::map<juce::String, std::vector<PresetListEntry>> sections;
    std::vector<PresetListEntry> userEntries;
};

// Natural order of the lower-cased labels; with pinDefault, "Factory/Default" comes first.
bool presetEntryLess (bool pinDefault, const PresetListEntry& a, const PresetListEntry& b);

// Entries take their split label. With no presets at all the user list holds one "Default" entry
// (key "Factory/Default") so the browser always offers something to load.
PresetSections buildPresetSections (const std::vector<PresetListEntry>& entries);
