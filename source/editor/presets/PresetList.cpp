/*
 * Turns preset keys into the editor's sorted entry list and steps "<" and ">" through it.
 * buildPresetList removes repeated keys, labels each entry by its key and flags the factory ones;
 * stepPresetKey then works on that list.
 */
#include "PresetList.h"

#include "PresetKeyNames.h"
#include "processor/presets/PresetLibrary.h"

#include <algorithm>

std::vector<PresetListEntry> buildPresetList (const juce::StringArray& keys)
{
    juce::StringArray unique;

    // contains ignores case here, so the first spelling of a key wins; the check scans the whole
    // list for each key.
    for (const auto& key : keys)
        if (! unique.contains (key, true))
            unique.add (key);

    std::vector<PresetListEntry> entries;
    entries.reserve ((size_t) unique.size());

    for (const auto& key : unique)
        entries.push_back ({ key, key, isFactoryPresetPath (key) });

    // Natural order puts "Preset 2" before "Preset 10"; the stable sort keeps input order for keys
    // that compare equal.
    std::stable_sort (entries.begin(), entries.end(), [] (const PresetListEntry& a, const PresetListEntry& b)
                      { return a.key.compareNatural (b.key) < 0; });
    return entries;
}

std::vector<PresetListEntry> buildPresetList (const PresetLibrary* library)
{
    if (library == nullptr)
        return {};

    return buildPresetList (library->listPresets());
}

juce::String stepPresetKey (const std::vector<PresetListEntry>& entries, const juce::String& currentKey, int step)
{
    if (entries.empty())
        return {};

    const auto key = currentKey.trim();
    const auto found = std::find_if (entries.begin(), entries.end(),
                                     [&key] (const PresetListEntry& e) { return e.key.equalsIgnoreCase (key); });
    const auto count = (int) entries.size();
    // A current key that is not listed is treated as being at position 0, so ">" gives the second
    // entry and "<" the last.
    const auto position = found == entries.end() ? 0 : (int) std::distance (entries.begin(), found);
    // Adding count before the second modulo keeps negative steps in range: with 5 entries at
    // position 0 and step -1, (-1 % 5 + 5) % 5 gives 4.
    const auto target = ((position + step) % count + count) % count;
    return entries[(size_t) target].key;
}
