/*
 * Turns the preset sections into the browser's rows. Each section gets a header row followed by
 * its preset rows, then comes a User section with duplicates removed, and finally the separator,
 * save and delete rows. Further helpers hide the presets of collapsed sections, find row indices,
 * and size and place the popup under its buttons. A row's key names the preset or section, its
 * text is what the row shows, and the current flag marks the loaded preset.
 */
#include "PresetBrowserRows.h"

#include "PresetKeyNames.h"

#include <algorithm>

namespace
{
juce::String afterLastSlash (const juce::String& key)
{
    return key.fromLastOccurrenceOf ("/", false, false);
}

void appendSection (std::vector<PresetBrowserRow>& rows, const juce::String& name,
                    const std::vector<PresetListEntry>& entries, const juce::String& currentKey)
{
    // A header's key is the section name as stored and its text is the upper-case label, so
    // lookups by section name use the key.
    rows.push_back ({ PresetBrowserRow::header, name, name.toUpperCase(), false });

    for (const auto& entry : entries)
        rows.push_back ({ PresetBrowserRow::preset, entry.key, entry.label, entry.key == currentKey });
}
} // namespace

juce::StringArray orderedSectionNames (const PresetSections& sections)
{
    juce::StringArray names;

    for (const auto& section : sections.sections)
        names.add (section.first);

    // Names are sorted case-insensitively and naturally, so "Drums 2" comes before "Drums 10". The
    // sort is stable, so names that compare equal keep their map order.
    std::stable_sort (names.begin(), names.end(), [] (const juce::String& a, const juce::String& b)
                      { return a.toLowerCase().compareNatural (b.toLowerCase()) < 0; });

    for (int i = 0; i < names.size(); ++i)
    {
        // The first name equal to "Factory" in any letter case is moved to the top and the others
        // keep their sorted order. For example, Bass, factory and Drums end up as factory, Bass,
        // Drums.
        if (names[i].equalsIgnoreCase ("Factory"))
        {
            names.move (i, 0);
            break;
        }
    }

    return names;
}

std::vector<PresetListEntry> listedUserEntries (const PresetSections& sections)
{
    juce::StringArray factoryLabels;
    const auto factory = sections.sections.find ("Factory");

    // Only a section keyed exactly "Factory" supplies labels here, even though the sort above also
    // matched other letter cases.
    if (factory != sections.sections.end())
        for (const auto& entry : factory->second)
            factoryLabels.addIfNotAlreadyThere (afterLastSlash (entry.key), true);

    std::vector<PresetListEntry> listed;

    // A user preset is hidden when the text after its key's last slash matches a factory key's
    // text after its last slash, ignoring case. For example, "x/Warm" in the factory hides
    // "y/warm" among the user presets.
    for (const auto& entry : sections.userEntries)
        if (! factoryLabels.contains (afterLastSlash (entry.key), true))
            listed.push_back (entry);

    // User presets are ordered by their full key, using the same natural, case-insensitive
    // comparison as the section names.
    std::stable_sort (listed.begin(), listed.end(), [] (const PresetListEntry& a, const PresetListEntry& b)
                      { return a.key.toLowerCase().compareNatural (b.key.toLowerCase()) < 0; });
    return listed;
}

std::vector<PresetBrowserRow> buildPresetBrowserRows (const PresetSections& sections, const juce::String& currentKey)
{
    std::vector<PresetBrowserRow> rows;

    for (const auto& name : orderedSectionNames (sections))
        appendSection (rows, name, sections.sections.at (name), currentKey);

    // The User section is always appended, with its header, even when it has no entries.
    appendSection (rows, "User", listedUserEntries (sections), currentKey);

    // These three rows carry no key or text; their kind alone decides what they show and do.
    rows.push_back ({ PresetBrowserRow::separator, {}, {}, false });
    rows.push_back ({ PresetBrowserRow::savePreset, {}, {}, false });
    rows.push_back ({ PresetBrowserRow::deleteCurrentPreset, {}, {}, false });
    return rows;
}

bool isPresetDeletable (const juce::String& currentKey)
{
    // The key is trimmed first, so a key of only spaces counts as no preset, and deletion is
    // refused for anything isFactoryPresetPath accepts.
    const auto key = currentKey.trim();
    return key.isNotEmpty() && ! isFactoryPresetPath (key);
}

juce::String browserSectionName (const PresetBrowserRow& header)
{
    // Falls back to the visible text for headers built without a key.
    return header.key.isNotEmpty() ? header.key : header.text;
}

bool isBrowserSectionOpen (const PresetSectionOpenMap& sectionOpen, const juce::String& section)
{
    const auto found = sectionOpen.find (section);
    // A section missing from the map counts as open, so every section starts expanded.
    return found == sectionOpen.end() || found->second;
}

std::vector<PresetBrowserRow> visibleBrowserRows (const std::vector<PresetBrowserRow>& rows,
                                                  const PresetSectionOpenMap& sectionOpen)
{
    std::vector<PresetBrowserRow> visible;
    bool open = true;

    for (const auto& row : rows)
    {
        // Each header updates the open state for the rows after it. Header, separator, save and
        // delete rows always stay visible; only preset rows under a collapsed header are dropped.
        // Rows before any header count as open.
        if (row.kind == PresetBrowserRow::header)
            open = isBrowserSectionOpen (sectionOpen, browserSectionName (row));
        else if (row.kind == PresetBrowserRow::preset && ! open)
            continue;

        visible.push_back (row);
    }

    return visible;
}

int sectionHeaderRow (const std::vector<PresetBrowserRow>& rows, const juce::String& section)
{
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].kind == PresetBrowserRow::header && browserSectionName (rows[i]).equalsIgnoreCase (section))
            return (int) i;

    // An unknown section gives 0, the same as the first row, so callers cannot tell a miss from a
    // match at the top.
    return 0;
}

int currentPresetRow (const std::vector<PresetBrowserRow>& rows)
{
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].kind == PresetBrowserRow::preset && rows[i].isCurrent)
            return (int) i;

    // Returns -1 when no preset row is marked current.
    return -1;
}

int scrollPositionForRow (int row) noexcept
{
    // Scrolls so one row above the target stays in view. Row 5 scrolls to 4 row heights, while
    // rows 0 and 1 both scroll to 0.
    return juce::jmax (row - 1, 0) * presetBrowserRowHeight;
}

int presetBrowserHeight (int visibleRowCount) noexcept
{
    // The row count is clamped to 0..presetBrowserMaxVisibleRows before the height is computed;
    // the 8 extra pixels are added on top of the rows.
    return presetBrowserRowHeight * juce::jlimit (0, presetBrowserMaxVisibleRows, visibleRowCount) + 8;
}

juce::Rectangle<int> presetBrowserTarget (const std::array<juce::Rectangle<int>, 3>& buttonBounds)
{
    juce::Rectangle<int> area;

    // Empty button rectangles are skipped, so a hidden button does not stretch the area. If all
    // three are empty, the result is empty.
    for (const auto& bounds : buttonBounds)
        if (! bounds.isEmpty())
            area = area.isEmpty() ? bounds : area.getUnion (bounds);

    return area;
}

juce::Rectangle<int> presetBrowserBounds (const std::array<juce::Rectangle<int>, 3>& buttonBounds, int visibleRowCount)
{
    const auto area = presetBrowserTarget (buttonBounds);
    // The popup spans the buttons' combined width and opens 6 pixels below their lowest edge.
    return { area.getX(), area.getBottom() + 6, area.getWidth(), presetBrowserHeight (visibleRowCount) };
}
