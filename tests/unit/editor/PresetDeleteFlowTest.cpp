/*
 * Tests which dialog a delete request opens, depending on the key. It then checks that
 * deleteUserPresetFile removes only files under the library's user folder, using a library built
 * on a temporary root that already holds the factory presets.
 */
#include "PresetFolderFixture.h"
#include "editor/presets/PresetDeleteFlow.h"
#include "editor/presets/PresetList.h"

TEST (PresetDeleteFlow, RequestsOpenTheirDialog)
{
    // Each key is checked against both the literal dialog text and the PresetDialogs factory. The
    // confirmation names the label after the last slash, and a bare key is trimmed.
    const std::pair<const char*, PresetDialogText> cases[] = {
        { "", { "Delete Preset", "No preset selected. Select a preset to delete.", "OK", "" } },
        { "  ", PresetDialogs::nothingSelected() },
        { "Factory/Drum Parallel", { "Delete Preset", "Factory presets cannot be deleted.", "OK", "" } },
        { "Other/X", PresetDialogs::factoryNotDeletable() },
        { "User/Sub/Mine",
          { "Delete Preset", "Are you sure you want to permanently delete\n\"Mine\"?", "Delete", "Cancel" } },
        { " Mine ", PresetDialogs::confirmDelete ("Mine") },
    };

    for (const auto& [key, dialog] : cases)
        EXPECT_EQ (deleteRequestDialog (key), dialog) << key;
}

using DeletingPresets = PresetFolderFixture;

TEST_F (DeletingPresets, OnlyFilesInsideTheUserFolderAreDeleted)
{
    const auto mine = addPreset ("User/Sub/Mine.tav");
    const auto loose = addPreset ("Loose.tav");
    const auto factory = root.getChildFile ("Factory/Drum Parallel.tav");
    ASSERT_TRUE (factory.existsAsFile());

    EXPECT_TRUE (deleteUserPresetFile (&library, "User/Sub/Mine"));
    EXPECT_FALSE (mine.exists());
    // Deleting a file that is already gone still reports success.
    EXPECT_TRUE (deleteUserPresetFile (&library, "User/Sub/Mine")) << "a file already gone counts as deleted";

    // isPresetDeletable accepts bare keys, but this one resolves outside the user folder, so the
    // file is kept.
    EXPECT_FALSE (deleteUserPresetFile (&library, "Loose")) << "a bare key outside the user folder";
    EXPECT_TRUE (loose.existsAsFile());
    EXPECT_FALSE (deleteUserPresetFile (&library, "Factory/Drum Parallel"));
    EXPECT_TRUE (factory.existsAsFile());
    // Without a library, nothing is deleted and the call fails.
    EXPECT_FALSE (deleteUserPresetFile (nullptr, "User/Sub/Mine"));
}

TEST_F (DeletingPresets, TheKeyCapturedAtTheConfirmationIsDeleted)
{
    const auto first = addPreset ("User/A.tav");
    const auto second = addPreset ("User/B.tav");
    processor.setSlotPresetKey (0, "User/A");

    // The key is captured when the confirmation opens. Stepping +1 then moves the slot to User/B,
    // yet the delete still removes A and leaves B in place.
    const auto captured = processor.getSlotPresetKey (0);
    ASSERT_EQ (deleteRequestDialog (captured), PresetDialogs::confirmDelete ("A"));

    // While the dialog is open the next preset is loaded into the slot.
    processor.setSlotPresetKey (0, stepPresetKey (buildPresetList (&library), captured, +1));
    ASSERT_EQ (processor.getSlotPresetKey (0), "User/B");

    EXPECT_TRUE (deleteUserPresetFile (&library, captured));
    EXPECT_FALSE (first.exists());
    EXPECT_TRUE (second.existsAsFile());
}
