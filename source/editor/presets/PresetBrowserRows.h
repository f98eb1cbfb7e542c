#pragma once

#include "PresetSections.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <map>
#include <vector>

// One row of the preset browser's list.
struct PresetBrowserRow
{
    static constexpr int header = 0, preset = 1, separator = 2, savePreset = 3, deleteCurrentPreset = 4;

    int kind = preset;
    juce::String key;    // header: the section name; preset: the preset key; else empty
    juce::String text;   // header: the section name in upper case; preset: its label; else empty
    bool isCurrent = false;

    bool operator== (const PresetBrowserRow& other) const
    {
        return kind == other.kind && key == other.key && text == other.text && isCurrent == other.isCurrent;
    }
};

// Which browser sections are open, by name; a section missing from the map is open.
using PresetSectionOpenMap = std::map<juce::String, bool>;

constexpr int presetBrowserRowHeight = 28;
constexpr int presetBrowserMaxVisibleRows = 11;

// Section names in natural order of their lower-cased forms, the first "Factory" (case ignored) in front.
juce::StringArray orderedSectionNames (const PresetSections& sections);

// The user entries the browser lists: one named like a preset of the "Factory" section (case
// ignored) is left out, as the factory preset stands for it. Natural order of the lower-cased keys.
std::vector<PresetListEntry> listedUserEntries (const PresetSections& sections);

// Every section with its presets, the "USER" header (always) with the listed user presets, then the
// separator, "Save Preset" and "Delete Current Preset". A preset row is current when its key
// equals currentKey exactly.
std::vector<PresetBrowserRow> buildPresetBrowserRows (const PresetSections& sections, const juce::String& currentKey);

// "Delete Current Preset" is active only for a non-empty key that is not a factory key.
bool isPresetDeletable (const juce::String& currentKey);

// A header's section: its key, or its text when the key is empty.
juce::String browserSectionName (const PresetBrowserRow& header);

bool isBrowserSectionOpen (const PresetSectionOpenMap& sectionOpen, const juce::String& section);

// The rows without the presets of closed sections.
std::vector<PresetBrowserRow> visibleBrowserRows (const std::vector<PresetBrowserRow>& rows,
                                                  const PresetSectionOpenMap& sectionOpen);

// Index of the first header of a section (case ignored), 0 when there is none: the row a toggled
// section scrolls to the top.
int sectionHeaderRow (const std::vector<PresetBrowserRow>& rows, const juce::String& section);

// Index of the first current preset row, or -1.
int currentPresetRow (const std::vector<PresetBrowserRow>& rows);

// The list's vertical scroll position, in pixels, that shows a row second from the top.
int scrollPositionForRow (int row) noexcept;

// Height of the browser for a number of visible rows, in design pixels: at most eleven rows show
// without scrolling, plus a 4-pixel margin above and below.
int presetBrowserHeight (int visibleRowCount) noexcept;

// The joined "<", display and ">" buttons as one area (empty bounds ignored): what the browser
// points at.
juce::Rectangle<int> presetBrowserTarget (const std::array<juce::Rectangle<int>, 3>& buttonBounds);

// Where the browser opens: under the joined "<", display and ">" buttons (empty bounds ignored),
// as wide as they are together and 6 pixels below them.
juce::Rectangle<int> presetBrowserBounds (const std::array<juce::Rectangle<int>, 3>& buttonBounds, int visibleRowCount);
