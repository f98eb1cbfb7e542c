/*
 * Checks the string helpers for preset keys: which keys count as factory ones, how a key splits
 * into its first folder and last name, what text a key is shown as, and which key an empty or
 * padded name loads. Each table row is checked on its own and streams its key into the failure
 * message.
 */
#include "editor/presets/PresetKeyNames.h"

#include <gtest/gtest.h>

TEST (PresetKeyNames, FactoryKeysAreThoseWithAFolderOtherThanUser)
{
    // Padding and the kind of slash make no difference, and "User" matches in any case but only as
    // the whole folder, so "Users/X" still counts as factory.
    const std::pair<const char*, bool> cases[] = {
        { "Factory/Default", true }, { "Other/X", true },     { " Factory\\Vox Push ", true },
        { "User/Mine", false },      { "user/Mine", false },  { "USER\\Sub\\Mine", false },
        { "Default", false },        { "", false },           { "Users/X", true },
    };

    for (const auto& [key, isFactory] : cases)
        EXPECT_EQ (isFactoryPresetPath (key), isFactory) << key;
}

TEST (PresetKeyNames, SplitTakesTheFirstFolderAndTheLastName)
{
    struct Case { const char* key; bool splits; const char* section; const char* label; };
    const Case cases[] = {
        { "Factory/Vox Push", true, "Factory", "Vox Push" },
        { "User/Sub/Mine", true, "User", "Mine" },
        { "Mine", false, "", "" },
        { "/Mine", false, "", "" },
        { "User/", false, "", "" },
        { "/", false, "", "" },
        { "", false, "", "" },
    };

    for (const auto& c : cases)
    {
        const auto parts = splitPresetKey (c.key);
        ASSERT_EQ (parts.has_value(), c.splits) << c.key;

        if (parts)
        {
            EXPECT_EQ (parts->section, c.section) << c.key;
            EXPECT_EQ (parts->label, c.label) << c.key;
        }
    }
}

TEST (PresetKeyNames, DisplayNameIsTheLabelOrTheWholeKey)
{
    EXPECT_EQ (presetDisplayName ("User/Sub/Mine"), "Mine");
    EXPECT_EQ (presetDisplayName ("Mine"), "Mine");
    EXPECT_EQ (presetDisplayName ("User/"), "User/");
}

TEST (PresetKeyNames, AnEmptyNameLoadsTheDefaultPreset)
{
    EXPECT_EQ (presetKeyToLoad ("  "), "Factory/Default");
    EXPECT_EQ (presetKeyToLoad (" User/Mine "), "User/Mine");
}
