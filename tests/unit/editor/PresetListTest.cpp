#include "PresetFolderFixture.h"
#include "editor/presets/PresetList.h"
#include "editor/presets/PresetSaveFlow.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace
{
juce::StringArray keysOf (const std::vector<PresetListEntry>& entries)
{
    juce::StringArray keys;
    for (const auto& entry : entries)
        keys.add (entry.key);
    return keys;
}

const juce::StringArray shippedKeys { "Factory/Default", "Factory/Drum Parallel", "Factory/Large Kick",
                                      "Factory/Overhead Heaven", "Factory/Pump That Room", "Factory/That Bass Juice",
                                      "Factory/Vintage Bass Tone", "Factory/Vintage Overheads", "Factory/Vintage Snare",
                                      "Factory/Vintage Vox", "Factory/Vox Push" };
} // namespace

using PresetListFromFolder = PresetFolderFixture;

TEST_F (PresetListFromFolder, KeysInNaturalOrderWithoutCaseRepeats)
{
    addPreset ("User/Vox 10.tav");
    addPreset ("User/Vox 2.tav");
    addPreset ("User/Mine.tav");
    addPreset ("User/mine.tav");
    addPreset ("Other/X.tav");

    const auto entries = buildPresetList (&library);

    auto expected = shippedKeys;
    expected.addArray (juce::StringArray { "Other/X", "User/Mine", "User/Vox 2", "User/Vox 10" });
    auto keys = keysOf (entries);
    ASSERT_EQ (keys.size(), expected.size());
    if (const auto lowerCase = keys.indexOf ("User/mine"); lowerCase >= 0)
        keys.set (lowerCase, "User/Mine");   // either spelling may be the one kept
    EXPECT_EQ (keys, expected);

    for (const auto& entry : entries)
    {
        EXPECT_EQ (entry.label, entry.key);
        EXPECT_EQ (entry.isFactory, ! entry.key.startsWith ("User/")) << entry.key;
    }
}

// The browser offers only what loads, and each entry loads the very file it was listed for. A
// file no key leads back to is not listed: a key the loader refuses (a control character, ':', an
// encoded surrogate), one it reads otherwise (an extension in capitals from a FAT stick, a space
// before it, an extension typed twice) or a root preset behind the user preset of its name.
TEST_F (PresetListFromFolder, EveryEntryLoadsTheFileItWasListedFor)
{
    struct Row { juce::String file, listedAs; };   // listed as nothing: not listed
    std::vector<Row> rows {
        { "User/Mine.tav", "User/Mine" },
        { "User/Twice.tav", "User/Twice" },
        { "User/Shadowed.tav", "User/Shadowed" },
        { "Solo.tav", "Solo" },
        { "Other/Deep/Name.tav", "Other/Deep/Name" },
        { "Shadowed.tav", {} },
        { "User/Caps.TAV", {} },
        { "User/Lead .tav", {} },
        { "User/Twice.tav.tav", {} },
        { "User/Colon:Name.tav", {} },
        { "User/Control\x01Name.tav", {} },
        { textOfBytes ("User/Half\xed\xa0\x80" "Emoji.tav"), {} },
    };

    for (const auto& key : shippedKeys)
        rows.push_back ({ key + ".tav", key });

    // Each file sets Mix to a value of its own, so the state shows which file loaded.
    const auto mixOf = [] (size_t row) { return (float) (row + 1) / 64.0f; };

    for (size_t i = 0; i < rows.size(); ++i)
        ASSERT_TRUE (writeBytes (root.getChildFile (rows[i].file),
                                 presetText ("", param ("Mix", juce::String (mixOf (i)).toStdString()))))
            << rows[i].file;

    const auto keys = keysOf (buildPresetList (&library));

    for (const auto& row : rows)
        EXPECT_TRUE (row.listedAs.isEmpty() || keys.contains (row.listedAs)) << row.file;

    for (const auto& key : keys)
    {
        const auto row = std::find_if (rows.begin(), rows.end(), [&key] (const Row& r) { return r.listedAs == key; });
        if (row == rows.end())
        {
            ADD_FAILURE() << "\"" << key << "\" is listed for no file";
            continue;
        }

        EXPECT_TRUE (library.loadPresetFile (library.resolvePresetFile (key))) << key;
        EXPECT_FLOAT_EQ (processor.parameters.getRawParameterValue ("Mix")->load(),
                         mixOf ((size_t) std::distance (rows.begin(), row)))
            << key << " loads another file than " << row->file;
    }
}

// A name in another encoding (Windows-1252 writes the euro sign as byte 0x80) is no key of ours:
// the folder is read without ever making a string of its bytes, which JUCE's directory iterator
// would copy into a buffer it sized by a shorter reading (a heap overrun under the sanitizers).
TEST_F (PresetListFromFolder, ANameInAnotherEncodingIsPassedOver)
{
    const auto mine = addPreset ("User/Mine.tav");
    const auto oddName = root.getChildFile ("User").getFullPathName().toStdString()
                         + "/Price 10\x80 from the shop of someone who names files the old way.tav";
    std::ofstream (oddName) << "x";
    const juce::ScopeGuard removeOddFile { [&oddName] { std::remove (oddName.c_str()); } };   // before JUCE cleans up

    auto expected = shippedKeys;
    expected.add ("User/Mine");
    EXPECT_EQ (keysOf (buildPresetList (&library)), expected);
    EXPECT_EQ (findExistingUserPreset (library, "MINE"), mine);
}

TEST (PresetList, NoLibraryGivesAnEmptyList)
{
    EXPECT_TRUE (buildPresetList (static_cast<const PresetLibrary*> (nullptr)).empty());
    EXPECT_TRUE (buildPresetList (juce::StringArray()).empty());
}

TEST (PresetList, KeepsTheFirstOfKeysThatDifferOnlyInCase)
{
    const auto entries = buildPresetList (juce::StringArray { "User/b", "User/A", "user/a", "User/B" });
    EXPECT_EQ (keysOf (entries), (juce::StringArray { "User/A", "User/b" }));
}

TEST (PresetList, SteppingWrapsAndVisitsEntriesTheBrowserHides)
{
    // "User/Default" is hidden in the browser behind "Factory/Default" but is still stepped through.
    const auto entries = buildPresetList (juce::StringArray { "User/Default", "Factory/Vox Push", "Factory/Default",
                                                              "User/Mine" });
    ASSERT_EQ (keysOf (entries), (juce::StringArray { "Factory/Default", "Factory/Vox Push", "User/Default", "User/Mine" }));

    struct Case { const char* current; int step; const char* expected; };
    const Case cases[] = {
        { "Factory/Vox Push", +1, "User/Default" },
        { "User/Default", +1, "User/Mine" },
        { "User/Mine", +1, "Factory/Default" },
        { "Factory/Default", -1, "User/Mine" },
        { " factory/vox push ", -1, "Factory/Default" },
        { "", +1, "Factory/Vox Push" },
        { "User/Gone", -1, "User/Mine" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (stepPresetKey (entries, c.current, c.step), c.expected) << c.current << " " << c.step;

    EXPECT_EQ (stepPresetKey ({}, "User/Mine", 1), juce::String());
}

TEST (PresetList, SteppingFindsTheCurrentKeyIgnoringCaseAndStartsFromTheFirstEntryWhenNotListed)
{
    const auto entries = buildPresetList (juce::StringArray { "Factory/Default", "Factory/Large Kick", "User/Mine" });
    ASSERT_EQ (keysOf (entries), (juce::StringArray { "Factory/Default", "Factory/Large Kick", "User/Mine" }));

    struct Case { const char* current; int step; const char* expected; };
    const Case cases[] = {
        { "Factory/Default", 1, "Factory/Large Kick" }, { "Factory/Default", -1, "User/Mine" }, { "User/Mine", 1, "Factory/Default" },
        { "user/mine", -1, "Factory/Large Kick" },            // found ignoring case
        { "  Factory/Large Kick ", 1, "User/Mine" },           // trimmed
        { "User/Gone", 1, "Factory/Large Kick" }, { "User/Gone", -1, "User/Mine" },   // an absent key counts as the first entry
        { "", 1, "Factory/Large Kick" }, { "", -1, "User/Mine" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (stepPresetKey (entries, c.current, c.step), c.expected) << c.current << " " << c.step;
}

TEST (PresetList, SteppingASingleEntryReloadsItselfAndAnEmptyListGivesNothing)
{
    const auto single = buildPresetList (juce::StringArray { "Factory/Default" });

    EXPECT_EQ (stepPresetKey (single, "Factory/Default", 1), "Factory/Default");
    EXPECT_EQ (stepPresetKey (single, "Factory/Default", -1), "Factory/Default");
    EXPECT_EQ (stepPresetKey ({}, "Factory/Default", 1), juce::String());
}
