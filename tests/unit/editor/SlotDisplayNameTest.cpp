/*
 * Tests slotDisplayText, which shows a preset key's last path segment between spaces, adding " *"
 * when the slot is modified. It also tests isSlotPresetMissing, which checks a key against a
 * preset folder fixture.
 */
#include "PresetFolderFixture.h"
#include "editor/presets/SlotDisplayName.h"

TEST (SlotDisplayName, NameBetweenSpacesWithTheModifiedMark)
{
    struct Case { const char* key; bool dirty; const char* text; };
    // A blank or whitespace-only key shows Default. Otherwise the text after the last slash is
    // shown, but a key ending in a slash is shown whole.
    const Case cases[] = {
        { "", false, " Default " },
        { "  ", true, " Default * " },
        { "Factory/Vox Push", false, " Vox Push " },
        { "Factory/Vox Push", true, " Vox Push * " },
        { "User/Sub/Mine", false, " Mine " },
        { "Mine", true, " Mine * " },
        { "User/", false, " User/ " },
    };

    for (const auto& c : cases)
        EXPECT_EQ (slotDisplayText (c.key, c.dirty), c.text) << c.key;
}

using SlotPresetFile = PresetFolderFixture;

TEST_F (SlotPresetFile, AKeyWhoseFileIsGoneIsMissing)
{
    // Known keys, a key with surrounding spaces, an empty key and a null library all count as
    // present. An unknown key counts as missing, and so does a key with ".." that the library
    // refuses. Deleting the file makes the key missing.
    const auto mine = addPreset ("User/Mine.tav");

    EXPECT_FALSE (isSlotPresetMissing (&library, "User/Mine"));
    EXPECT_FALSE (isSlotPresetMissing (&library, " Factory/Default "));
    EXPECT_FALSE (isSlotPresetMissing (&library, "")) << "an empty key already shows Default";
    EXPECT_FALSE (isSlotPresetMissing (nullptr, "User/Gone")) << "without a library nothing is checked";
    EXPECT_TRUE (isSlotPresetMissing (&library, "User/Gone"));
    EXPECT_TRUE (isSlotPresetMissing (&library, "User/../x")) << "a refused key names no file";

    ASSERT_TRUE (mine.deleteFile());
    EXPECT_TRUE (isSlotPresetMissing (&library, "User/Mine"));
}
