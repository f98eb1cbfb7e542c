/*
 * Shows modal dialogs through overlayStack and keeps the layer order of every editor child.
 * showOverlay adds a dialog to the stack and to the editor, sized to the whole window.
 * overlayClosed marks the dialog closed, restacks, detaches it and only then removes it from the
 * stack. layoutOverlays gathers every layered component into an OverlayLayers and has
 * applyOverlayZOrder order them, passing the open dialog if there is one.
 */
#include "KorvaAudioProcessorEditor.h"

#include "editor/overlays/OverlayZOrder.h"

void KorvaAudioProcessorEditor::showOverlay (std::unique_ptr<juce::Component> overlay)
{
    // The stack receives the closing flag; a null result means nothing is shown, and the method
    // stops.
    auto* shown = overlayStack.add (std::move (overlay), closing.load());

    if (shown == nullptr)
        return;

    shown->setVisible (true);
    addChildComponent (shown, -1);
    shown->setBounds (getLocalBounds());
    shown->toFront (true);
}

void KorvaAudioProcessorEditor::overlayClosed (juce::Component* overlay)
{
    if (overlay == nullptr)
        return;

    // The order is: mark closed, restack unless closing, detach from the editor, then remove from
    // the stack.
    overlayStack.markClosed (overlay, closing.load());

    if (! closing.load())
        layoutOverlays();

    if (overlay->getParentComponent() == this)
        removeChildComponent (overlay);

    overlayStack.remove (overlay);
}

void KorvaAudioProcessorEditor::layoutOverlays()
{
    bypassDim.setBounds (bypassDimBounds (getWidth(), getHeight()));

    OverlayLayers layers;
    layers.background = &modBackground;
    layers.bypassDim = &bypassDim;
    layers.panels = { &advancedPanel, &devPanel, &infoPanel };
    layers.topBar = { &prevPresetButton, &nextPresetButton, &presetDisplay, &slotAButton, &slotBButton,
                      &advancedToggleButton, &bypassButton };
    layers.infoToggle = &infoPanelToggle;
    layers.flashes = { &presetFlash, &buttonFlash, &slotFlash };
    // A callout that is not open gives a null entry.
    layers.callouts = { presetBrowserCallout.getComponent(), stateMenuCallout.getComponent() };
    // A dialog counts only while the stack reports at least one open.
    layers.currentDialog = overlayStack.openCount() > 0 ? overlayStack.current() : nullptr;

    applyOverlayZOrder (layers);
}

void KorvaAudioProcessorEditor::frontCurrentOverlay()
{
    auto* current = overlayStack.current();

    if (overlayStack.openCount() <= 0 || current == nullptr)
        return;

    current->toFront (false);
    giveDialogTheFocus (*current);
}
