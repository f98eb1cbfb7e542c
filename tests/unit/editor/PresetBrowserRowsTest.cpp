/*
 * Tests the pure functions that turn preset keys into browser rows. Keys go through
 * buildPresetList, then buildPresetSections, then buildPresetBrowserRows, which produce headers
 * and presets followed by the separator, save and delete rows. Further checks cover hiding the
 * presets of closed sections, deciding whether a key can be deleted, sizing and placing the popup
 * under the preset buttons, and choosing the row and scroll offset the list opens at.
 */
#include "PresetFolderFixture.h"
#include "editor/presets/PresetBrowserRows.h"

// Readable rows in failure messages.
void PrintTo (const PresetBrowserRow& row, std::ostream* os)
{
    *os << row.kind << ":" << row.key << "|" << row.text << (row.isCurrent ? "*" : "");
}

namespace
{
using Row = PresetBrowserRow;

// Header text is the section name in capitals, and a preset row's text is the label after the
// folder.
Row header (const char* name, const char* text) { return { Row::header, name, text, false }; }
Row preset (const char* key, const char* label, bool current = false) { return { Row::preset, key, label, current }; }

// The action rows carry neither key nor text.
const Row separatorRow { Row::separator, {}, {}, false };
const Row saveRow { Row::savePreset, {}, {}, false };
const Row deleteRow { Row::deleteCurrentPreset, {}, {}, false };

// Runs the whole pipeline from bare keys, with no folder on disk.
std::vector<Row> rowsFor (const juce::StringArray& keys, const juce::String& currentKey = {})
{
    return buildPresetBrowserRows (buildPresetSections (buildPresetList (keys)), currentKey);
}

// Prints one row per line so that a failed comparison shows the whole list.
std::string describe (const std::vector<Row>& rows)
{
    std::string text;
    for (const auto& row : rows)
        text += std::to_string (row.kind) + ":" + row.key.toStdString() + "|" + row.text.toStdString()
                + (row.isCurrent ? "*" : "") + "\n";
    return text;
}
} // namespace

TEST (PresetBrowserRows, SectionsThenUserThenTheActionRows)
{
    // The keys arrive out of order, yet Factory comes before User and only the exact current key
    // is starred.
    const auto rows = rowsFor ({ "User/Mine", "Factory/Drum Parallel", "Factory/Default" }, "Factory/Drum Parallel");

    const std::vector<Row> expected { header ("Factory", "FACTORY"),
                                      preset ("Factory/Default", "Default"),
                                      preset ("Factory/Drum Parallel", "Drum Parallel", true),
                                      header ("User", "USER"),
                                      preset ("User/Mine", "Mine"),
                                      separatorRow, saveRow, deleteRow };
    EXPECT_EQ (rows, expected) << describe (rows);
}

TEST (PresetBrowserRows, WithoutPresetsTheUserSectionOffersDefault)
{
    const std::vector<Row> expected { header ("User", "USER"), preset ("Factory/Default", "Default"),
                                      separatorRow, saveRow, deleteRow };
    // With no keys at all, Factory/Default is still offered, under the USER header.
    EXPECT_EQ (rowsFor ({}), expected) << describe (rowsFor ({}));

    const std::vector<Row> factoryOnly { header ("Factory", "FACTORY"), preset ("Factory/A", "A"),
                                         header ("User", "USER"), separatorRow, saveRow, deleteRow };
    // With only factory keys, the USER header still appears, with no presets beneath it.
    EXPECT_EQ (rowsFor ({ "Factory/A" }), factoryOnly) << "the USER header is always there";
}

TEST (PresetBrowserRows, NaturalOrderOfLabels)
{
    // Labels sort by case-insensitive natural order, so "b 9" precedes "B 10" and "Vox 2" < "vox
    // 3" < "Vox 10", with numbers compared by value.
    const auto rows = rowsFor ({ "User/Vox 10", "User/vox 3", "User/Vox 2", "Mix/B 10", "Mix/b 9" });
    const std::vector<Row> expected { header ("Mix", "MIX"), preset ("Mix/b 9", "b 9"), preset ("Mix/B 10", "B 10"),
                                      header ("User", "USER"), preset ("User/Vox 2", "Vox 2"),
                                      preset ("User/vox 3", "vox 3"), preset ("User/Vox 10", "Vox 10"),
                                      separatorRow, saveRow, deleteRow };
    EXPECT_EQ (rows, expected) << describe (rows);
}

using PresetBrowserFromFolder = PresetFolderFixture;

// The fixture's root already holds the shipped factory presets. Factory comes first, with Default
// pinned at its top ahead of Acid. The other folders follow case-insensitively, "aaa" before
// "Other". The keyless "Loose" joins USER, and the user presets whose labels match a factory
// label, even in a subfolder, are dropped.
TEST_F (PresetBrowserFromFolder, FactoryFirstDefaultPinnedAndUserNamesBehindFactoryLabelsHidden)
{
    addPreset ("Factory/Acid.tav");
    addPreset ("User/default.tav");      // hidden: same name as "Factory/Default", case ignored
    addPreset ("User/Sub/Vox Push.tav"); // hidden: same name as "Factory/Vox Push"
    addPreset ("User/Sub/Mine.tav");
    addPreset ("Other/X.tav");
    addPreset ("aaa/Y.tav");
    addPreset ("Loose.tav");

    const auto entries = buildPresetList (&library);
    const auto rows = buildPresetBrowserRows (buildPresetSections (entries), "User/Sub/Mine");

    std::vector<Row> expected { header ("Factory", "FACTORY"), preset ("Factory/Default", "Default"),
                                preset ("Factory/Acid", "Acid") };
    // These are the shipped factory presets, in natural order after the pinned Default.
    for (const auto* name : { "Drum Parallel", "Large Kick", "Overhead Heaven", "Pump That Room", "That Bass Juice",
                              "Vintage Bass Tone", "Vintage Overheads", "Vintage Snare", "Vintage Vox", "Vox Push" })
        expected.push_back ({ Row::preset, juce::String ("Factory/") + name, name, false });

    for (const auto& row : { header ("aaa", "AAA"), preset ("aaa/Y", "Y"), header ("Other", "OTHER"),
                             preset ("Other/X", "X"), header ("User", "USER"), preset ("Loose", "Loose"),
                             preset ("User/Sub/Mine", "Mine", true), separatorRow, saveRow, deleteRow })
        expected.push_back (row);

    EXPECT_EQ (rows, expected) << describe (rows);
}

TEST (PresetBrowserRows, CurrentMarkComparesTheKeyExactly)
{
    // A different case, a trailing space or the bare label all fail to mark the row.
    for (const char* current : { "user/mine", "User/Mine ", "Mine" })
        for (const auto& row : rowsFor ({ "User/Mine" }, current))
            EXPECT_FALSE (row.isCurrent) << current;
}

TEST (PresetBrowserRows, DeleteIsActiveForUserAndBareKeysOnly)
{
    // A key is deletable only when it is under User/ or has no folder after trimming, so " Mine "
    // passes. Blank keys and keys in any other folder are not deletable.
    const std::pair<const char*, bool> cases[] = {
        { "User/Mine", true }, { " Mine ", true }, { "", false }, { "   ", false },
        { "Factory/Default", false }, { "Other/X", false },
    };

    for (const auto& [key, deletable] : cases)
        EXPECT_EQ (isPresetDeletable (key), deletable) << key;
}

TEST (PresetBrowserRows, ClosedSectionsHideTheirPresetsOnly)
{
    const auto rows = rowsFor ({ "Factory/Default", "Factory/A", "User/Mine", "User/Yours" });
    // Factory is closed, so its presets go while its header stays, so that it can be clicked open
    // again.
    const PresetSectionOpenMap sectionOpen { { "Factory", false }, { "User", true } };

    const auto visible = visibleBrowserRows (rows, sectionOpen);
    const std::vector<Row> expected { header ("Factory", "FACTORY"), header ("User", "USER"),
                                      preset ("User/Mine", "Mine"), preset ("User/Yours", "Yours"),
                                      separatorRow, saveRow, deleteRow };
    EXPECT_EQ (visible, expected) << describe (visible);
    // A section absent from the map is shown open.
    EXPECT_EQ (visibleBrowserRows (rows, {}), rows) << "a section missing from the map is open";
    // A header with an empty key falls back to its display text as its name.
    EXPECT_EQ (browserSectionName (header ("", "LOOSE")), "LOOSE");
}

TEST (PresetBrowserRows, HeightShowsAtMostElevenRows)
{
    // Height is rows × 28 + 8 for the margins, with the rows capped at eleven. So 0 → 8, 5 → 148,
    // 11 → 316, and 30 is also held at 316.
    const std::pair<int, int> cases[] = { { 0, 8 }, { 5, 148 }, { 11, 316 }, { 30, 316 } };

    for (const auto& [count, height] : cases)
        EXPECT_EQ (presetBrowserHeight (count), height) << count;
}

TEST (PresetBrowserRows, OpensUnderTheJoinedButtons)
{
    const std::array<juce::Rectangle<int>, 3> buttons { juce::Rectangle<int> (300, 10, 30, 24),
                                                        juce::Rectangle<int> (330, 10, 200, 24),
                                                        juce::Rectangle<int> (530, 10, 30, 24) };
    // x is the first button's 300, y is its bottom of 34 plus 6 = 40, width runs from 300 to the
    // right edge at 560 = 260, and the height for 5 rows is 148.
    EXPECT_EQ (presetBrowserBounds (buttons, 5), juce::Rectangle<int> (300, 40, 260, 148));

    const std::array<juce::Rectangle<int>, 3> withoutNext { buttons[0], buttons[1], {} };
    // The empty third rectangle is skipped, so the width ends at the middle button's right edge,
    // 530 − 300 = 230.
    EXPECT_EQ (presetBrowserBounds (withoutNext, 30), juce::Rectangle<int> (300, 40, 230, 316))
        << "an empty rectangle (at the origin) does not widen the area";
}

TEST (PresetBrowserRows, RowsTheListScrollsTo)
{
    const auto rows = rowsFor ({ "Factory/Default", "Factory/A", "Mix/B", "User/Mine" }, "User/Mine");
    // The rows are Factory header, Default, A, Mix header, B, User header, Mine, so User sits at
    // index 5.
    ASSERT_EQ (rows[5], header ("User", "USER")) << describe (rows);

    // Section names match regardless of case, and an unknown name gives row 0.
    EXPECT_EQ (sectionHeaderRow (rows, "mix"), 3);
    EXPECT_EQ (sectionHeaderRow (rows, "USER"), 5);
    EXPECT_EQ (sectionHeaderRow (rows, "Gone"), 0);
    // With no current preset the result is −1.
    EXPECT_EQ (currentPresetRow (rows), 6);
    EXPECT_EQ (currentPresetRow (rowsFor ({ "User/Mine" })), -1);

    // The offset is (row − 1) × 28 clamped at 0, which leaves one row visible above the target.
    // For example, row 20 gives 19 × 28 = 532.
    const std::pair<int, int> positions[] = { { 0, 0 }, { 1, 0 }, { 2, 28 }, { 20, 532 } };
    for (const auto& [row, position] : positions)
        EXPECT_EQ (scrollPositionForRow (row), position) << row;
}
