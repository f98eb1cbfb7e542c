#include "KorvaAudioProcessorEditor.h"

#include <algorithm>

void KorvaAudioProcessorEditor::showOverlay (std::unique_ptr<juce::Component> overlay)
{
    if (overlay == nullptr)
        return;

    auto* shown = overlay.get();
    overlayStack.push_back (std::move (overlay));

    shown->setVisible (true);
    addChildComponent (shown, -1);
    shown->setBounds (getLocalBounds());
    shown->toFront (true);

    if (closing)
        return;

    currentOverlay = shown;
    ++overlayCount;

    if (auto* current = currentOverlay.get())
    {
        current->setBounds (getLocalBounds());
        current->toFront (true);
    }
}

void KorvaAudioProcessorEditor::overlayClosed (juce::Component* overlay)
{
    if (overlay == nullptr)
        return;

    if (! closing)
    {
        if (overlayCount.load() > 0)
            --overlayCount;

        if (currentOverlay.get() == overlay)
        {
            currentOverlay = nullptr;

            for (auto it = overlayStack.rbegin(); it != overlayStack.rend(); ++it)
                if (it->get() != overlay)
                {
                    currentOverlay = it->get();
                    break;
                }
        }

        layoutOverlays();
    }

    if (overlay->getParentComponent() == this)
        removeChildComponent (overlay);

    const auto found = std::find_if (overlayStack.begin(), overlayStack.end(),
                                     [overlay] (const auto& entry) { return entry.get() == overlay; });
    if (found != overlayStack.end())
        overlayStack.erase (found);
}

void KorvaAudioProcessorEditor::layoutOverlays()
{
    bypassDim.setBounds (0, 64, getWidth(), juce::jmax (0, getHeight() - 64));
    modBackground.toBack();
    bypassDim.toFront (false);

    for (auto* panel : { &advancedPanel, &devPanel, &infoPanel })
        if (panel->isVisible())
            panel->toFront (false);

    for (auto* button : { &prevPresetButton, &nextPresetButton, &presetDisplay, &slotAButton, &slotBButton,
                          &advancedToggleButton, &bypassButton })
        button->toFront (false);

    infoPanelToggle.toFront (false);

    for (auto* flash : { &presetFlash, &buttonFlash, &slotFlash })
        flash->toFront (false);

    for (auto* callout : { presetBrowserCallout.getComponent(), stateMenuCallout.getComponent() })
        if (callout != nullptr)
            callout->toFront (false);

    if (overlayCount.load() > 0)
        if (auto* current = currentOverlay.get())
            current->toFront (true);
}
