/*
 * Shows and hides the info and dev panels and reacts to callout boxes being shown, hidden or
 * deleted. toggleInfoPanel fades the info panel through fadeOutPanel or the animator, while
 * toggleDevPanel switches at once. InfoPanelAutoCloseListener closes the info panel when a click
 * lands outside both the panel and its toggle. The component-listener callbacks clear the preset
 * browser and state menu pointers and release the nav buttons' hover lock once those callouts go.
 */
#include "KorvaAudioProcessorEditor.h"

#include "kit/widgets/AnimationTiming.h"

namespace
{
// One millisecond, which pushes setMenuHoverLock to a later turn of the message loop.
constexpr int hoverLockDelayMs = 1;
} // namespace

void KorvaAudioProcessorEditor::toggleInfoPanel()
{
    if (! infoPanel.isVisible())
    {
        infoPanel.toFront (false);
        infoPanel.setVisible (true);
        panelAnimator.fadeIn (&infoPanel, TavUI::fadeMs);
    }
    else
    {
        fadeOutPanel (panelAnimator, infoPanel);
    }

    // Keeps an open dialog above the panel just raised.
    frontCurrentOverlay();
}

void KorvaAudioProcessorEditor::toggleDevPanel()
{
    // devPanelShown holds the panel's state; the panel is shown or hidden at once, with no fade.
    devPanelShown = ! devPanelShown;
    devPanel.setVisible (devPanelShown);

    if (devPanelShown)
        devPanel.toFront (false);

    layoutOverlays();
}

// The panel hides at once; a proxy image of it fades out in its place.
void KorvaAudioProcessorEditor::fadeOutPanel (juce::ComponentAnimator& animator, juce::Component& panel)
{
    // Only a panel that is on screen gets a fade; a hidden one just stays hidden.
    if (panel.isShowing())
        animator.animateComponent (&panel, panel.getBounds(), 0.0f, TavUI::fadeMs, true, 1.0, 1.0);

    panel.setVisible (false);
}

void KorvaAudioProcessorEditor::InfoPanelAutoCloseListener::mouseDown (const juce::MouseEvent& event)
{
    auto& editor = *owner;

    // Ignored while closing, while a dialog is open, or when the info panel is already hidden.
    if (editor.closing.load() || editor.overlayStack.openCount() > 0 || ! editor.infoPanel.isVisible())
        return;

    const auto click = event.getScreenPosition();

    // A click on the toggle is the toggle's own business.
    if (editor.infoPanel.getScreenBounds().contains (click) || editor.infoPanelToggle.getScreenBounds().contains (click))
        return;

    editor.toggleInfoPanel();
}

void KorvaAudioProcessorEditor::componentVisibilityChanged (juce::Component& component)
{
    if (closing.load() || dynamic_cast<juce::CallOutBox*> (&component) == nullptr)
        return;

    // The box has not finished showing or hiding yet; the lock follows on the next turn.
    delayedCalls.callAfter (hoverLockDelayMs, [weak = juce::WeakReference<juce::Component> (this)]
    {
        if (auto* editor = editorFromWeakRef (weak))
            editor->setMenuHoverLock();
    });
}

void KorvaAudioProcessorEditor::componentBeingDeleted (juce::Component& component)
{
    // While closing, no pointer is cleared and the hover lock is left alone.
    if (closing.load())
        return;

    if (presetBrowserCallout.getComponent() == &component)
        presetBrowserCallout = nullptr;

    if (stateMenuCallout.getComponent() == &component)
        stateMenuCallout = nullptr;

    // Runs for every deleted component this editor listens to, not only the two callouts.
    setMenuHoverLock();
}
