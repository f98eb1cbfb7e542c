/*
 * Drives preset loading through the editor's test access: a good load, a load into slot B, an
 * empty name, a broken or missing file, and a request made while a load is running. HostChanges is
 * attached as a processor listener around the load, so the test can count how many program changes
 * reach the host.
 */
#include "PresetEditorFixture.h"

namespace
{
// Records what the processor tells its host.
struct HostChanges : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
    {
        // Only program changes are counted and parameter notifications are ignored, so the count
        // shows whether a load told the host exactly once.
        programChanges += details.programChanged ? 1 : 0;
    }

    int programChanges = 0;
};
} // namespace

TEST_F (PresetEditor, LoadKeepsBypassNamesThePresetAndLeavesTheSlotClean)
{
    setParameter (ParameterIds::release, 60.0f);
    // The saved preset holds 60 for release; setting 250 and Bypass on afterwards shows which
    // values the load replaced.
    const auto key = saveUserPreset ("Mine");   // stores Bypass off
    setParameter (ParameterIds::release, 250.0f);
    setParameter (ParameterIds::bypass, 1.0f);

    auto access = openEditor();
    HostChanges host;
    processor->addListener (&host);

    // The padded key checks that the name is trimmed before it is resolved and stored as the slot
    // key.
    access.loadPresetByName (" " + key + " ");
    processor->removeListener (&host);

    EXPECT_FLOAT_EQ (realValue (ParameterIds::release), 60.0f);
    EXPECT_FLOAT_EQ (realValue (ParameterIds::bypass), 1.0f) << "a load never changes Bypass";
    EXPECT_EQ (processor->getSlotPresetKey (0), "User/Mine");
    EXPECT_EQ (access.cachedSlotKey (0), "User/Mine");
    EXPECT_EQ (host.programChanges, 1);
    EXPECT_TRUE (access.presetFlashOverlay().isVisible()) << "the display flashes";
    // The slot becomes clean only later, so the message loop is pumped until it is, up to a limit
    // of 10000, rather than checked at once.
    EXPECT_TRUE (pumpUntil ([&] { return ! processor->isSlotDirty (0); }, 10000));

    access.updatePresetDisplay();
    EXPECT_EQ (access.presetDisplay().getButtonText(), " Mine ");
}

TEST_F (PresetEditor, LoadIntoSlotBNamesSlotBOnly)
{
    processor->switchToSlotB();
    auto access = openEditor();

    access.loadPresetByName ("Factory/Vox Push");

    EXPECT_EQ (processor->getSlotPresetKey (1), "Factory/Vox Push");
    EXPECT_EQ (processor->getSlotPresetKey (0), "");
    EXPECT_EQ (access.cachedSlotKey (1), "Factory/Vox Push");
}

TEST_F (PresetEditor, AnEmptyNameLoadsTheDefaultPreset)
{
    auto access = openEditor();

    access.loadPresetByName ("   ");

    EXPECT_EQ (processor->getSlotPresetKey (0), "Factory/Default");
}

TEST_F (PresetEditor, AFailedLoadShowsPresetNotLoadedAndChangesNothing)
{
    // The truncated XML is a file that exists but cannot be parsed, and the second name is a file
    // that does not exist; both must end in the same dialog.
    ASSERT_TRUE (userPreset ("Broken").replaceWithText ("<PARAMETERS_V2><PARAM id="));
    setParameter (ParameterIds::release, 250.0f);
    processor->setSlotPresetKey (0, "Factory/Vox Push");
    auto access = openEditor();
    const auto baseline = processor->getSlotBaselineBlob (0);

    for (const auto* name : { "User/Broken", "User/Missing" })
    {
        SCOPED_TRACE (name);
        access.loadPresetByName (name);

        auto* dialog = waitForDialog ("Preset not loaded");
        ASSERT_NE (dialog, nullptr);
        EXPECT_EQ (dialogsTitled ("Preset not loaded").size(), 1u);
        EXPECT_EQ (dialog->messageLabel.getText(), "We couldn't load this preset. Please try again.");
        EXPECT_EQ (dialog->confirmButton.getButtonText(), "OK");
        EXPECT_FALSE (dialog->cancelButton.isVisible());

        EXPECT_FLOAT_EQ (realValue (ParameterIds::release), 250.0f);
        EXPECT_EQ (processor->getSlotPresetKey (0), "Factory/Vox Push");
        // Comparing the baseline blob shows that the failed load left the slot's stored state
        // untouched.
        EXPECT_EQ (processor->getSlotBaselineBlob (0), baseline);

        press (dialog->confirmButton);
        EXPECT_TRUE (noDialogsLeft());
    }
}

TEST_F (PresetEditor, ALoadRequestedDuringALoadIsIgnored)
{
    setParameter (ParameterIds::release, 60.0f);
    const auto key = saveUserPreset ("Mine");
    setParameter (ParameterIds::release, 250.0f);
    auto access = openEditor();

    // With the running flag set, the load request is dropped, so release keeps 250, the slot key
    // stays empty and no dialog opens.
    access.setPresetLoadRunning (true);
    access.loadPresetByName (key);
    access.setPresetLoadRunning (false);

    EXPECT_FLOAT_EQ (realValue (ParameterIds::release), 250.0f);
    EXPECT_EQ (processor->getSlotPresetKey (0), "");
    EXPECT_TRUE (findInEditor<TavDialog::ConfirmContent>().empty());
}
