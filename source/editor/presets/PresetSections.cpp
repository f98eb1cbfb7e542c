/*
 * Groups a flat preset list for the browser by splitting each key into a section and a label. Keys
 * in the "User" section, and keys that do not split, go to the user list; all others go into a map
 * keyed by section name. Each section is then sorted by label, and only "Factory" pins the default
 * preset first. The user list is sorted by full key. An empty input yields one default entry.
 */
#include "PresetSections.h"

#include "PresetKeyNames.h"
#include "processor/presets/PresetKeys.h"

#include <algorithm>

bool presetEntryLess (bool pinDefault, const PresetListEntry& a, const PresetListEntry& b)
{
    if (pinDefault)
    {
        // Both sides are tested, so two default entries or two ordinary ones fall through to the
        // label order.
        const auto aIsDefault = a.key.equalsIgnoreCase (defaultPresetKey);
        const auto bIsDefault = b.key.equalsIgnoreCase (defaultPresetKey);

        if (aIsDefault != bIsDefault)
            return aIsDefault;
    }

    // Lower-casing makes the order case-blind, and natural comparison puts "b9" before "B10".
    return a.label.toLowerCase().compareNatural (b.label.toLowerCase()) < 0;
}

PresetSections buildPresetSections (const std::vector<PresetListEntry>& entries)
{
    PresetSections result;

    // Taken by value, so the label can be replaced without touching the caller's list.
    for (auto entry : entries)
    {
        const auto parts = splitPresetKey (entry.key);

        // A key that does not split keeps the label it came with.
        if (! parts.has_value())
        {
            result.userEntries.push_back (entry);
            continue;
        }

        entry.label = parts->label;

        if (parts->section.equalsIgnoreCase ("User"))
            result.userEntries.push_back (entry);
        else
            result.sections[parts->section].push_back (entry);
    }

    for (auto& [name, list] : result.sections)
    {
        const auto pinDefault = name.equalsIgnoreCase ("Factory");
        std::stable_sort (list.begin(), list.end(), [pinDefault] (const PresetListEntry& a, const PresetListEntry& b)
                          { return presetEntryLess (pinDefault, a, b); });
    }

    // User entries are ordered by the whole key rather than the label, so keys that did not split
    // mix in by key.
    std::stable_sort (result.userEntries.begin(), result.userEntries.end(),
                      [] (const PresetListEntry& a, const PresetListEntry& b) { return a.key.compareNatural (b.key) < 0; });

    // Only when both are empty: a list made only of keys that do not split still yields user
    // entries.
    if (result.sections.empty() && result.userEntries.empty())
        result.userEntries.push_back ({ defaultPresetKey, "Default", true });

    return result;
}
