/*
 * Tests the editor's per-slot state menu: a callout box of four BarButtons for copy to the other
 * slot, copy, paste and reset. The rows are found by collecting the buttons inside the box.
 * Because the clipboard is one instance for the whole process, SetUp empties it before each test.
 * choose() opens a slot's menu, checks the row is enabled, clicks it and expects the menu to
 * close.
 */
#include "PresetEditorFixture.h"

#include "editor/presets/StateClipboard.h"
#include "kit/widgets/TavStateMenu.h"

namespace
{
// A null box, meaning no menu is open, yields an empty list.
std::vector<BarButton*> menuItems (juce::CallOutBox* box)
{
    std::vector<BarButton*> items;
    if (box != nullptr)
        collect (*box, items);
    return items;
}

std::vector<juce::String> itemTexts (const std::vector<BarButton*>& items)
{
    std::vector<juce::String> texts;
    for (auto* item : items)
        texts.push_back (item->getButtonText());
    return texts;
}

// The menu's rows from the top: copy to the other slot, copy, paste, reset.
enum MenuRow { copyToOther, copyState, pasteState, resetToDefault };
} // namespace

class StateMenu : public PresetEditor
{
protected:
    void SetUp() override
    {
        PresetEditor::SetUp();
        // Without this, contents copied in an earlier test would enable Paste in the next one.
        StateClipboard::instance().setContents ({});
    }

    // Opens the menu of a slot and clicks one of its rows.
    void choose (KorvaAudioProcessorEditorTestAccess& access, int slot, MenuRow row)
    {
        access.showStateMenu (slot);
        const auto items = menuItems (access.stateMenuBox());
        ASSERT_EQ (items.size(), 4u);
        // A disabled row fails the test here instead of its click being silently run.
        ASSERT_TRUE (items[(size_t) row]->isEnabled());
        items[(size_t) row]->onClick();
        EXPECT_EQ (access.stateMenuBox(), nullptr) << "an item closes the menu";
    }
};

TEST_F (StateMenu, ShowsItsItemsAndDisablesPasteWithAnEmptyClipboard)
{
    auto access = openFocusedEditor();

    // Each slot's first row names the copy direction away from itself.
    for (const auto& [slot, firstItem] : { std::pair { 0, "Copy A to B" }, std::pair { 1, "Copy B to A" } })
    {
        access.showStateMenu (slot);
        auto* box = access.stateMenuBox();
        ASSERT_NE (box, nullptr);

        const auto items = menuItems (box);
        EXPECT_EQ (itemTexts (items),
                   (std::vector<juce::String> { firstItem, "Copy state", "Paste state", "Reset to default" }));
        EXPECT_FALSE (items[pasteState]->isEnabled());
        // The box is 160 by 128 px and belongs to the editor. It starts fully transparent and
        // fades in.
        EXPECT_EQ (box->getWidth(), 160);
        EXPECT_EQ (box->getHeight(), 128);
        EXPECT_EQ (box->getParentComponent(), editor.get());
        EXPECT_EQ (box->getAlpha(), 0.0f);
        EXPECT_TRUE (juce::Desktop::getInstance().getAnimator().isAnimating (box)) << "fades in";
    }
}

TEST_F (StateMenu, CopyToTheOtherSlotTakesTheModifiedState)
{
    processor->setSlotPresetKey (0, "Factory/Vox Push");
    auto access = openFocusedEditor();
    setParameter (ParameterIds::release, 60.0f);
    // The dirty flag is only seen after pumping messages.
    ASSERT_TRUE (pumpUntil ([&] { return processor->isSlotDirty (0); }));

    choose (access, 0, copyToOther);

    EXPECT_EQ (processor->getSlotPresetKey (1), "Factory/Vox Push");
    EXPECT_EQ (access.cachedSlotKey (1), "Factory/Vox Push");
    // The flash overlay appears over the slot B button, which received the copy.
    EXPECT_TRUE (access.slotFlashOverlay().isVisible());
    EXPECT_EQ (access.slotFlashOverlay().getBounds(), access.slotBButton().getBounds());

    processor->switchToSlotB();
    EXPECT_FLOAT_EQ (realValue (ParameterIds::release), 60.0f);
    EXPECT_TRUE (pumpUntil ([&] { return processor->isSlotDirty (1); }));
    access.updatePresetDisplay();
    // Slot B now shows the copied preset name with the modified mark.
    EXPECT_EQ (access.presetDisplay().getButtonText(), " Vox Push * ");
}

TEST_F (StateMenu, CopyAndPasteBetweenTwoPluginInstances)
{
    processor->setSlotPresetKey (0, "Factory/Vox Push");
    auto access = openFocusedEditor();
    setParameter (ParameterIds::release, 60.0f);
    ASSERT_TRUE (pumpUntil ([&] { return processor->isSlotDirty (0); }));
    choose (access, 0, copyState);

    // A second processor and editor act as another plugin instance sharing the clipboard. Its
    // Bypass is set to 1 so the test can check the paste leaves it alone.
    KorvaAudioProcessor otherProcessor;
    auto& otherBypass = *otherProcessor.parameters.getParameter (ParameterIds::bypass);
    otherBypass.setValueNotifyingHost (1.0f);
    {
        // The editor lives only in this block, so the processor is checked after its editor is
        // gone.
        KorvaAudioProcessorEditor otherEditor (otherProcessor);
        otherEditor.addToDesktop (juce::ComponentPeer::windowIsTemporary);
        otherEditor.setVisible (true);
        focus (otherEditor);
        KorvaAudioProcessorEditorTestAccess other (otherEditor);

        choose (other, 1, pasteState);
        EXPECT_EQ (other.cachedSlotKey (1), "Factory/Vox Push");
    }

    EXPECT_EQ (otherProcessor.getSlotPresetKey (1), "Factory/Vox Push");
    EXPECT_TRUE (otherProcessor.isSlotDirty (1));
    EXPECT_EQ (otherProcessor.getSlotBaselineValues (1), processor->getSlotBaselineValues (0));

    otherProcessor.switchToSlotB();
    EXPECT_FLOAT_EQ (otherProcessor.parameters.getRawParameterValue (ParameterIds::release)->load(), 60.0f);
    EXPECT_EQ (otherBypass.getValue(), 1.0f) << "Bypass is never pasted";
}

TEST_F (StateMenu, ResetOfTheActiveSlotRestoresTheDefaults)
{
    processor->setSlotPresetKey (0, "Factory/Vox Push");
    const auto defaultRelease = parameter (ParameterIds::release).getDefaultValue();
    auto access = openFocusedEditor();
    setParameter (ParameterIds::release, 60.0f);

    // Reset sets the key to Factory/Default and restores the default Release. The dirty flag
    // clears once messages are pumped.
    choose (access, 0, resetToDefault);

    EXPECT_EQ (processor->getSlotPresetKey (0), "Factory/Default");
    EXPECT_EQ (access.cachedSlotKey (0), "Factory/Default");
    EXPECT_FLOAT_EQ (parameter (ParameterIds::release).getValue(), defaultRelease);
    EXPECT_TRUE (pumpUntil ([&] { return ! processor->isSlotDirty (0); }));
    EXPECT_TRUE (access.slotFlashOverlay().isVisible());
}

TEST_F (StateMenu, ResetOfTheInactiveSlotIsRebasedOnTheLiveValues)
{
    processor->setSlotPresetKey (1, "Factory/Vox Push");
    auto access = openFocusedEditor();
    setParameter (ParameterIds::release, 60.0f);

    // Resetting B while A is active changes B's key but leaves the live values alone.
    choose (access, 1, resetToDefault);

    EXPECT_EQ (processor->getSlotPresetKey (1), "Factory/Default");
    EXPECT_FLOAT_EQ (realValue (ParameterIds::release), 60.0f) << "the active slot is untouched";

    // Its baseline holds the live values of A, so its defaults show as modified once active.
    processor->switchToSlotB();
    EXPECT_TRUE (pumpUntil ([&] { return processor->isSlotDirty (1); }));
}

TEST_F (StateMenu, ADeletedPresetFileTurnsTheDisplayIntoDefault)
{
    const auto key = saveUserPreset ("Mine");
    processor->setSlotPresetKey (0, key);
    auto access = openEditor();
    EXPECT_EQ (access.presetDisplay().getButtonText(), " Mine ");

    ASSERT_TRUE (userPreset ("Mine").deleteFile());
    // With the file gone, the key is cleared in both the processor and the editor's cache, and the
    // display falls back to Default.
    access.updatePresetDisplay();

    EXPECT_EQ (access.presetDisplay().getButtonText(), " Default ");
    EXPECT_EQ (processor->getSlotPresetKey (0), "");
    EXPECT_EQ (access.cachedSlotKey (0), "");
}

TEST_F (StateMenu, ClosingTheEditorDismissesAnOpenMenuAtOnce)
{
    auto access = openFocusedEditor();
    access.showStateMenu (1);
    // The SafePointer turns null once the box is deleted, which shows that closing the editor
    // dismisses the menu.
    juce::Component::SafePointer<juce::CallOutBox> box (access.stateMenuBox());
    ASSERT_NE (box, nullptr);

    closeEditor();

    EXPECT_TRUE (pumpUntil ([&] { return box == nullptr; }));
}
