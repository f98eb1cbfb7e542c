/*
 * Walks the editor's save and delete flows end to end, through the dialogs they post: the name
 * dialog, refused names, the overwrite question, a user folder that cannot be written, refusals to
 * delete, the delete confirmation, and closing the editor while a dialog is pending. Each flow is
 * started through the test access. The test waits for its dialog and answers it by pressing a
 * button, then checks the files on disk, the preset list and the slot's key. The listed helper
 * matches keys exactly, case included.
 */
#include "PresetEditorFixture.h"

#include "editor/presets/PresetKeyNames.h"

namespace
{
bool listed (const std::vector<PresetListEntry>& entries, const juce::String& key)
{
    return std::any_of (entries.begin(), entries.end(), [&key] (const auto& e) { return e.key == key; });
}
} // namespace

using PresetFlows = PresetEditor;

//==============================================================================
TEST_F (PresetFlows, SaveWritesTheFileRefreshesTheListAndLoadsIt)
{
    auto access = openEditor();
    setParameter (ParameterIds::release, 60.0f);

    access.savePresetFlow();
    auto* nameDialog = waitForNameDialog();
    ASSERT_NE (nameDialog, nullptr);
    EXPECT_EQ (nameDialog->titleLabel.getText(), "Save Preset");
    // With no preset loaded, the name dialog proposes "My Preset".
    EXPECT_EQ (nameDialog->textEditor.getText(), "My Preset");
    // The slash in the typed name becomes a space, so the file is "Bass Line" and the slot gets
    // that key straight after the save.
    saveAs ("Bass/Line");

    EXPECT_TRUE (userPreset ("Bass Line").existsAsFile()) << "'/' is cleaned to a space";
    EXPECT_TRUE (listed (access.presetListEntries(), "User/Bass Line"));
    EXPECT_EQ (processor->getSlotPresetKey (0), "User/Bass Line");
    EXPECT_TRUE (noDialogsLeft());
}

TEST_F (PresetFlows, TheNameDialogProposesTheCurrentPresetsName)
{
    auto access = openEditor();
    access.loadPresetByName ("Factory/Vintage Vox");

    access.savePresetFlow();
    auto* nameDialog = waitForNameDialog();
    ASSERT_NE (nameDialog, nullptr);
    EXPECT_EQ (nameDialog->textEditor.getText(), "Vintage Vox");
    press (nameDialog->cancelButton);
    EXPECT_TRUE (noDialogsLeft());
}

TEST_F (PresetFlows, UnusableNamesShowInvalidNameAndWriteNothing)
{
    auto access = openEditor();

    // Blank, question-mark-only and double-dot names are each refused, and after each one the user
    // folder must still hold no file.
    for (const auto* typed : { "   ", "???", "a..b" })
    {
        SCOPED_TRACE (typed);
        access.savePresetFlow();
        saveAs (typed);

        auto* dialog = waitForDialog ("Invalid Name");
        ASSERT_NE (dialog, nullptr);
        EXPECT_EQ (dialog->messageLabel.getText(), "This preset name can't be used. Please choose another name.");
        press (dialog->confirmButton);
        EXPECT_TRUE (noDialogsLeft());
        EXPECT_EQ (userFolder().getNumberOfChildFiles (juce::File::findFiles), 0);
    }
}

TEST_F (PresetFlows, SavingAnExistingNameAsksBeforeOverwriting)
{
    const auto key = saveUserPreset ("Mine");
    const auto file = userPreset ("Mine");
    juce::MemoryBlock before;
    ASSERT_TRUE (file.loadFileAsData (before));
    auto access = openEditor();
    setParameter (ParameterIds::release, 60.0f);

    // Answer 0 presses CANCEL and 1 presses OVERWRITE. Cancel leaves the file's bytes as they were
    // and puts no key in the slot; overwrite changes the bytes and loads the saved key. Cancel
    // runs first, so the baseline still matches the file.
    for (const auto answer : { 0, 1 })
    {
        SCOPED_TRACE (answer);
        access.savePresetFlow();
        saveAs ("Mine");

        auto* dialog = waitForDialog ("Overwrite Preset");
        ASSERT_NE (dialog, nullptr);
        EXPECT_EQ (dialog->messageLabel.getText(), "\"Mine\" already exists. Overwrite it?");
        EXPECT_EQ (dialog->confirmButton.getButtonText(), "OVERWRITE");
        EXPECT_EQ (dialog->cancelButton.getButtonText(), "CANCEL");
        press (answer == 1 ? dialog->confirmButton : dialog->cancelButton);
        EXPECT_TRUE (noDialogsLeft());

        juce::MemoryBlock after;
        ASSERT_TRUE (file.loadFileAsData (after));
        EXPECT_EQ (after == before, answer == 0);
        EXPECT_EQ (processor->getSlotPresetKey (0), answer == 1 ? key : juce::String());
    }
}

TEST_F (PresetFlows, AFolderThatCannotBeWrittenShowsPresetNotSaved)
{
    processor->setSlotPresetKey (0, "Factory/Vox Push");
    auto access = openEditor();

    // A regular file where the user folder belongs fails even for root.
    ASSERT_TRUE (userFolder().deleteRecursively());
    // Once the folder is replaced by a regular file, the save must fail, keep the slot key, and
    // leave the file in place rather than turning it back into a folder.
    ASSERT_TRUE (userFolder().replaceWithText ("not a folder"));

    access.savePresetFlow();
    saveAs ("Mine");

    auto* dialog = waitForDialog ("Preset not saved");
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (dialog->messageLabel.getText(), "We couldn't save your preset. Please try again.");
    EXPECT_EQ (processor->getSlotPresetKey (0), "Factory/Vox Push");
    EXPECT_TRUE (userFolder().existsAsFile());
}

//==============================================================================
TEST_F (PresetFlows, DeleteRefusesWithNothingOrAFactoryPresetSelected)
{
    // An empty key and a factory key each get a one-button refusal instead of a question.
    const std::pair<const char*, const char*> cases[] {
        { "", "No preset selected. Select a preset to delete." },
        { "Factory/Drum Parallel", "Factory presets cannot be deleted." },
    };

    for (const auto& [key, message] : cases)
    {
        SCOPED_TRACE (key);
        processor->setSlotPresetKey (0, key);
        auto access = openEditor();

        access.deletePresetFlow();
        auto* dialog = waitForDialog ("Delete Preset");
        ASSERT_NE (dialog, nullptr);
        EXPECT_EQ (dialog->messageLabel.getText(), message);
        EXPECT_FALSE (dialog->cancelButton.isVisible());
        press (dialog->confirmButton);
        EXPECT_TRUE (noDialogsLeft());
    }

    EXPECT_TRUE (library().resolvePresetFile ("Factory/Drum Parallel").existsAsFile());
}

TEST_F (PresetFlows, DeleteAsksFirstAndThenLoadsTheDefaultPreset)
{
    saveUserPreset ("Mine");
    processor->setSlotPresetKey (0, "User/Mine");
    auto access = openEditor();

    // Answer 0 cancels and keeps the file, the list entry and the key. Answer 1 deletes the file,
    // drops it from the list and loads "Factory/Default" into the slot.
    for (const auto answer : { 0, 1 })
    {
        SCOPED_TRACE (answer);
        access.deletePresetFlow();

        auto* dialog = waitForDialog ("Delete Preset");
        ASSERT_NE (dialog, nullptr);
        // The message quotes the display name, not the full key, on a line of its own.
        EXPECT_EQ (dialog->messageLabel.getText(), "Are you sure you want to permanently delete\n\"Mine\"?");
        press (answer == 1 ? dialog->confirmButton : dialog->cancelButton);
        EXPECT_TRUE (noDialogsLeft());

        EXPECT_EQ (userPreset ("Mine").existsAsFile(), answer == 0);
        EXPECT_EQ (listed (access.presetListEntries(), "User/Mine"), answer == 0);
        EXPECT_EQ (processor->getSlotPresetKey (0), answer == 0 ? "User/Mine" : "Factory/Default");
    }
}

TEST_F (PresetFlows, DeleteRemovesTheConfirmedPresetNotTheOneLoadedMeanwhile)
{
    saveUserPreset ("First");
    saveUserPreset ("Second");
    processor->setSlotPresetKey (0, "User/First");
    auto access = openEditor();

    access.deletePresetFlow();
    auto* dialog = waitForDialog ("Delete Preset");
    ASSERT_NE (dialog, nullptr);

    // A key command steps to the next preset while the confirmation is open.
    access.loadPresetByName ("User/Second");
    // The flow has to keep the key that was shown for confirmation; if it read the slot's key at
    // the moment of pressing, it would delete "Second" instead.
    press (dialog->confirmButton);

    EXPECT_FALSE (userPreset ("First").exists());
    EXPECT_TRUE (userPreset ("Second").existsAsFile());
}

TEST_F (PresetFlows, APresetAlreadyGoneCountsAsDeleted)
{
    saveUserPreset ("Mine");
    processor->setSlotPresetKey (0, "User/Mine");
    auto access = openEditor();

    access.deletePresetFlow();
    auto* dialog = waitForDialog ("Delete Preset");
    ASSERT_NE (dialog, nullptr);
    // The file is removed behind the flow's back while the dialog is open, so confirming finds
    // nothing to delete.
    ASSERT_TRUE (userPreset ("Mine").deleteFile());
    press (dialog->confirmButton);

    EXPECT_TRUE (noDialogsLeft()) << "no failure dialog";
    // A preset that is already gone is handled like a successful delete: no error dialog, and the
    // default preset is loaded.
    EXPECT_EQ (processor->getSlotPresetKey (0), "Factory/Default");
}

//==============================================================================
TEST_F (PresetFlows, ClosingTheEditorWhileAFlowsDialogIsPostedOrOpenIsSafe)
{
    saveUserPreset ("Mine");
    processor->setSlotPresetKey (0, "User/Mine");

    // Both flows run through the same two scenarios; the auto parameter makes each lambda generic,
    // and std::function fixes its argument type.
    const std::function<void (KorvaAudioProcessorEditorTestAccess&)> flows[] {
        [] (auto& access) { access.savePresetFlow(); },
        [] (auto& access) { access.deletePresetFlow(); },
    };

    for (const auto& flow : flows)
    {
        // Posted, not yet shown.
        {
            auto access = openEditor();
            flow (access);
            // The editor closes before the posted dialog can appear, and pumping afterwards gives
            // any pending callback the chance to run against the destroyed editor.
            closeEditor();
            pump (100);
        }

        // Shown: the dialog goes with the editor, and its answer never arrives.
        {
            auto access = openEditor();
            flow (access);
            // Waits until a modal dialog is really inside the editor before closing it.
            ASSERT_TRUE (pumpUntil ([&] { return ! findInEditor<TavDialog::TavModalContent>().empty(); }));
            closeEditor();
            pump (100);
        }
    }

    // Neither flow may have saved or deleted anything, and the slot key is unchanged.
    EXPECT_TRUE (userPreset ("Mine").existsAsFile());
    EXPECT_EQ (processor->getSlotPresetKey (0), "User/Mine");
}
