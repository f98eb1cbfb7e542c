#include "EditorFixture.h"
#include "PresetEditorFixture.h"

#include "../slots/SlotTestHelpers.h"

#include "kit/dialogs/ShowEmbeddedDialog.h"
#include "kit/dialogs/TextInputContent.h"
#include "processor/ParameterIds.h"

#include <array>
#include <thread>

using EditorOverlays = EditorFixture;

namespace
{
struct Host : juce::Component
{
    Host() { setWantsKeyboardFocus (true); }
};

// Nothing in the editor took the focus from where it rests. Another test program may take the
// window's focus meanwhile (nothing is focused then; the window gives it back to the same place).
bool focusRestsIn (juce::Component& expected, juce::Component& editor)
{
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    return focused == nullptr || focused == &expected || expected.isParentOf (focused)
        || (focused != &editor && ! editor.isParentOf (focused));
}

// Clicks through the window's peer, as the mouse does.
void clickAt (juce::Component& editor, juce::Point<int> at)
{
    static juce::int64 time = juce::Time::currentTimeMillis();
    const auto send = [&] (juce::ModifierKeys mods) {
        time += 1000;
        editor.getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at.toFloat(), mods,
                                            juce::MouseInputSource::defaultPressure,
                                            juce::MouseInputSource::defaultOrientation, time);
    };
    send ({});
    send (juce::ModifierKeys::leftButtonModifier);
    send ({});
}
} // namespace

TEST_F (EditorOverlays, TwoDialogsClosedInEitherOrderPassTheFocusOnAndNeverCountBelowZero)
{
    auto access = openEditor();
    auto& stack = access.overlayStack();

    for (const auto newerFirst : { true, false })
    {
        auto older = std::make_unique<Host>();
        auto newer = std::make_unique<Host>();
        juce::Component::SafePointer<juce::Component> olderHost (older.get()), newerHost (newer.get());

        editor->showOverlay (std::move (older));
        editor->showOverlay (std::move (newer));
        EXPECT_EQ (stack.openCount(), 2);
        EXPECT_EQ (stack.current(), newerHost.getComponent());
        EXPECT_EQ (editor->getChildren().getLast(), newerHost.getComponent());
        EXPECT_TRUE (focusRestsIn (*newerHost, *editor));
        EXPECT_EQ (newerHost->getBounds(), editor->getLocalBounds());

        auto* first = newerFirst ? newerHost.getComponent() : olderHost.getComponent();
        auto* survivor = newerFirst ? olderHost.getComponent() : newerHost.getComponent();
        editor->overlayClosed (first);

        EXPECT_EQ (stack.openCount(), 1);
        EXPECT_EQ (stack.size(), 1u);
        EXPECT_EQ (stack.current(), survivor);
        EXPECT_EQ (editor->getChildren().getLast(), survivor);
        EXPECT_EQ ((newerFirst ? newerHost : olderHost).getComponent(), nullptr) << "the closed host is deleted";

        editor->overlayClosed (survivor);
        EXPECT_EQ (stack.openCount(), 0);
        EXPECT_EQ (stack.size(), 0u);
        EXPECT_EQ (stack.current(), nullptr);

        // A host that is not (or no longer) held lowers nothing below zero.
        Host stranger;
        editor->overlayClosed (&stranger);
        editor->overlayClosed (nullptr);
        EXPECT_EQ (stack.openCount(), 0);
    }
}

TEST_F (EditorOverlays, LayoutKeepsOpenPanelsAndTheTopBarAboveTheDimAndADialogOnTop)
{
    processor->setUiAdvPanelOpen (true);
    setParameter (ParameterIds::bypass, 1.0f);
    auto access = openEditor();

    editor->keyPressed (juce::KeyPress ('g'));
    access.toggleInfoPanel();
    editor->layoutOverlays();

    const std::vector<juce::Component*> backToFront {
        &access.modBackground(), &access.peakMeter(), &access.inGainKnob(), &access.bypassDim(),
        &access.advancedPanel(), &access.devPanel(), &access.infoPanel(),
        &access.prevPresetButton(), &access.nextPresetButton(), &access.presetDisplay(), &access.slotAButton(),
        &access.slotBButton(), &access.advancedToggleButton(), &access.bypassButton(),
        &access.infoPanelToggle(), &access.presetFlash(), &access.slotFlash(),
    };

    for (size_t i = 1; i < backToFront.size(); ++i)
        EXPECT_LT (childIndex (*backToFront[i - 1]), childIndex (*backToFront[i])) << "layer " << i;

    EXPECT_EQ (childIndex (access.modBackground()), 0);
    EXPECT_EQ (access.bypassDim().getBounds(), juce::Rectangle<int> (0, 64, 896, 320));

    auto host = std::make_unique<Host>();
    auto* dialog = host.get();
    editor->showOverlay (std::move (host));
    editor->layoutOverlays();
    EXPECT_EQ (editor->getChildren().getLast(), dialog);

    editor->overlayClosed (dialog);
}

TEST_F (EditorOverlays, InfoPanelClosesOnAClickOutsideItAndItsToggle)
{
    auto access = openEditor();
    const juce::Point<int> outside (600, 360), insidePanel (20, 100);
    const auto toggle = access.infoPanelToggle().getBounds().getCentre();

    clickAt (*editor, toggle);
    ASSERT_TRUE (access.infoPanel().isVisible());

    clickAt (*editor, insidePanel);
    EXPECT_TRUE (access.infoPanel().isVisible()) << "a click inside keeps it";

    clickAt (*editor, outside);
    EXPECT_FALSE (access.infoPanel().isVisible()) << "a click outside hides it";

    clickAt (*editor, toggle);
    ASSERT_TRUE (access.infoPanel().isVisible());
    clickAt (*editor, toggle);
    EXPECT_FALSE (access.infoPanel().isVisible()) << "the toggle hides it through its own click";

    // While a dialog is open, clicks leave the panel alone, and toggling it keeps the dialog on
    // top with the focus.
    access.toggleInfoPanel();
    auto host = std::make_unique<Host>();
    auto* dialog = host.get();
    editor->showOverlay (std::move (host));
    clickAt (*editor, outside);
    EXPECT_TRUE (access.infoPanel().isVisible());

    access.toggleInfoPanel();
    EXPECT_FALSE (access.infoPanel().isVisible());
    EXPECT_EQ (editor->getChildren().getLast(), dialog);
    EXPECT_TRUE (focusRestsIn (*dialog, *editor));

    editor->overlayClosed (dialog);
}

TEST_F (EditorOverlays, TypingInASaveDialogKeepsTheFocusWhileBypassIsAutomated)
{
    auto access = openEditor();

    TavDialog::TextInputContent* field = nullptr;
    TavDialog::showEmbeddedDialog<TavDialog::TextInputContent> (
        editor.get(),
        [] { return std::make_unique<TavDialog::TextInputContent> ("Save preset", "Name of the preset", "Warm", true); },
        [&field] (TavDialog::TextInputContent* content, juce::Component*, TavDialog::FinishFunction) { field = content; },
        {});
    ASSERT_NE (field, nullptr);

    // The user types in the field. The display server's focus-in for the new window may arrive
    // late and, with no earlier focus-out, would move the focus to the editor itself; one
    // focus-out and focus-in makes the window remember the field, as after switching windows.
    ASSERT_TRUE (SlotTest::waitUntil ([&] {
        field->textEditor.grabKeyboardFocus();
        return field->textEditor.hasKeyboardFocus (false);
    }));
    editor->getPeer()->handleFocusLoss();
    editor->getPeer()->handleFocusGain();

    // Each Bypass change and each state change re-lays the overlays out.
    for (const auto on : { 1.0f, 0.0f, 1.0f })
    {
        std::thread host ([this, on] { setParameter (ParameterIds::bypass, on); });
        host.join();
        processor->setSlotPresetKey (0, on > 0.5f ? "User/A" : "User/B");

        ASSERT_TRUE (SlotTest::waitUntil ([&] {
            return access.bypassDim().isVisible() == (on > 0.5f)
                && access.lastStateChangeCount() == processor->getStateChangeCounter();
        }));
        EXPECT_TRUE (focusRestsIn (field->textEditor, *editor)) << "bypass " << on;
    }

    EXPECT_EQ (editor->getChildren().getLast(), access.overlayStack().current()) << "the dialog covers the flashes";
}

TEST_F (EditorOverlays, ClosingTheAdvancedPanelHidesItAtOnceAndRestoresTheOrderLater)
{
    processor->setUiAdvPanelOpen (true);
    auto access = openEditor();

    // As a click: the state flips, then the click is reported.
    access.advancedToggleButton().setToggleState (false, juce::sendNotificationSync);

    EXPECT_FALSE (access.advancedPanel().isVisible());
    EXPECT_FALSE (processor->getUiAdvPanelOpen());
    EXPECT_EQ (access.advancedToggleButton().getButtonText(), "+");

    // Something jumps above the top bar meanwhile; the delayed relayout puts it back.
    access.bypassDim().toFront (false);
    ASSERT_TRUE (SlotTest::waitUntil ([&] {
        return childIndex (access.bypassDim()) < childIndex (access.bypassButton());
    }));

    // A window closed before the delayed relayout leaves the callback nothing to touch.
    access.advancedToggleButton().setToggleState (true, juce::sendNotificationSync);
    access.advancedToggleButton().setToggleState (false, juce::sendNotificationSync);
    closeEditor();
    SlotTest::pumpMessages (400);
}

// Closing the advanced panel or the state menu leaves a proxy image fading in its place, which
// the destructor deletes while it cancels the editor's animations. The children above the fading
// one must still have their animations cancelled, and nothing may touch the deleted proxy.
using EditorClosing = PresetEditor;

TEST_F (EditorClosing, WithinAFadeOutEveryChildsAnimationIsCancelled)
{
    using CloseOne = std::function<juce::Component* (KorvaAudioProcessorEditorTestAccess&)>;
    const std::pair<const char*, CloseOne> cases[] {
        { "advanced panel", [] (KorvaAudioProcessorEditorTestAccess& access) -> juce::Component* {
              access.advancedToggleButton().setToggleState (false, juce::sendNotificationSync);
              return &access.advancedPanel();
          } },
        { "state menu", [] (KorvaAudioProcessorEditorTestAccess& access) -> juce::Component* {
              access.showStateMenu (0);
              auto* box = access.stateMenuBox();
              access.closeStateMenu();
              return box;
          } },
    };

    auto& animator = juce::Desktop::getInstance().getAnimator();

    for (const auto& [what, closeOne] : cases)
    {
        SCOPED_TRACE (what);
        processor->setUiAdvPanelOpen (true);
        auto access = openFocusedEditor();
        auto* fading = closeOne (access);
        ASSERT_NE (fading, nullptr);
        ASSERT_TRUE (animator.isAnimating (fading));

        std::array<juce::Component, 2> above;

        for (auto& child : above)
        {
            editor->addChildComponent (child, editor->getIndexOfChildComponent (fading) + 1);
            animator.fadeIn (&child, 250);
        }

        closeEditor();

        for (auto& child : above)
            EXPECT_FALSE (animator.isAnimating (&child));
    }
}

TEST_F (EditorOverlays, InfoToggleHoverEasesInAndOut)
{
    auto access = openEditor();
    auto& toggle = access.infoToggleButton();

    const auto started = juce::Time::getMillisecondCounter();
    toggle.animateTo (1.0f);
    ASSERT_TRUE (SlotTest::waitUntil ([&] { return toggle.getHoverLevel() == 1.0f; }));
    EXPECT_GE (juce::Time::getMillisecondCounter() - started, 240u) << "the ease takes 250 ms";

    toggle.animateTo (0.0f);
    SlotTest::pumpMessages (60);
    const auto partWay = toggle.getHoverLevel();
    EXPECT_GT (partWay, 0.0f);
    EXPECT_LT (partWay, 1.0f);
    ASSERT_TRUE (SlotTest::waitUntil ([&] { return toggle.getHoverLevel() == 0.0f; }));

    toggle.animateTo (5.0f);
    ASSERT_TRUE (SlotTest::waitUntil ([&] { return toggle.getHoverLevel() == 1.0f; })) << "the target is clamped";
    toggle.animateTo (0.0f);
    ASSERT_TRUE (SlotTest::waitUntil ([&] { return toggle.getHoverLevel() == 0.0f; }));

    // The mouse itself: onto the hit-box and away again.
    const auto moveTo = [this] (juce::Point<int> at) {
        editor->getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at.toFloat(), {},
                                             juce::MouseInputSource::defaultPressure,
                                             juce::MouseInputSource::defaultOrientation, juce::Time::currentTimeMillis());
    };
    moveTo (access.infoPanelToggle().getBounds().getCentre());
    EXPECT_TRUE (SlotTest::waitUntil ([&] { return toggle.getHoverLevel() == 1.0f; }));
    moveTo ({ 600, 360 });
    EXPECT_TRUE (SlotTest::waitUntil ([&] { return toggle.getHoverLevel() == 0.0f; }));
}
