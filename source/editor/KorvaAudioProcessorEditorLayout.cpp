/*
 * Positions every editor child at fixed pixel coordinates on the design grid. resized places the
 * top bar, the main knobs, the slider and meters and the bypass dim, then restacks the overlays
 * and calls layOutPanels for the contents of the advanced, info and dev panels. While a dialog is
 * open, only the underlay and the dialog are resized. The top bar's right-hand buttons are chained
 * leftward from the window's right edge, and the preset display stretches to fill the gap between
 * "<" and ">".
 */
#include "KorvaAudioProcessorEditor.h"

void KorvaAudioProcessorEditor::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();

    joinedUnderlay.setBounds (0, 0, w, h);
    joinedUnderlay.repaint();

    // An open dialog takes the whole window and nothing else moves.
    if (auto* current = overlayStack.current(); overlayStack.openCount() > 0 && current != nullptr)
    {
        current->setBounds (0, 0, w, h);
        current->toFront (true);
        return;
    }

    // The top bar hangs from the right edge; "<" | display | ">" and "A" | "B" touch.
    prevPresetButton.setBounds (172, 15, 34, 34);
    // With w = 900: bypass x = 802, "+" at 756, "B" at 710, "A" at 676 (touching "B"), ">" at 630,
    // and the display runs from 206 with width 424, touching both arrows.
    bypassButton.setBounds (w - 98, 15, 50, 34);
    advancedToggleButton.setBounds (bypassButton.getX() - 46, 15, 34, 34);
    slotBButton.setBounds (advancedToggleButton.getX() - 46, 15, 34, 34);
    slotAButton.setBounds (slotBButton.getX() - 34, 15, 34, 34);
    nextPresetButton.setBounds (slotAButton.getX() - 46, 15, 34, 34);
    presetDisplay.setBounds (206, 15, nextPresetButton.getX() - 206, 34);

    inGainKnob.setBounds (48, 160, 128, 128);
    outGainKnob.setBounds (192, 160, 128, 128);
    attackKnob.setBounds (336, 128, 64, 64);
    releaseKnob.setBounds (336, 256, 64, 64);
    ratioSlider.setBounds (412, 112, 40, 227);
    // The label starts 3 px left of the slider and is 8 px wider: x = 409, width 48.
    ratioValueLabel.setBounds (ratioSlider.getX() - 3, 330, ratioSlider.getWidth() + 8, 18);
    driveKnob.setBounds (464, 128, 64, 64);
    detailKnob.setBounds (544, 128, 64, 64);
    depthKnob.setBounds (624, 128, 64, 64);
    grMeter.setBounds (713, 116, 48, 192);
    peakMeter.setBounds (793, 116, 48, 192);
    // Covers everything below the 64 px top bar; jmax keeps the height at 0 when the window is
    // shorter than 64. layoutOverlays then sets these bounds again from bypassDimBounds.
    bypassDim.setBounds (0, 64, w, juce::jmax (0, h - 64));

    layoutOverlays();

    modBackground.setBounds (0, 0, w, h);
    // Resized after the layering pass, then sent to the back again.
    modBackground.toBack();

    layOutPanels();
}

void KorvaAudioProcessorEditor::layOutPanels()
{
    advancedPanel.setBounds (456, 72, 432, 240);
    modButton.setBounds (48, 24, 128, 32);
    channelModeButton.setBounds (48, 64, 128, 32);
    limiterModeButton.setBounds (48, 104, 128, 32);
    scHpfControl.setBounds (48, 144, 128, 32);
    scLpfControl.setBounds (48, 184, 128, 32);
    trafoInButton.setBounds (256, 24, 128, 32);
    trafoOutButton.setBounds (256, 64, 128, 32);
    versionLabel.setBounds (224, 200, 192, 32);
    releaseShapeKnob.setBounds (240, 112, 64, 64);
    releaseShapeLabel.setBounds (240, 184, 64, 20);
    mixKnob.setBounds (336, 112, 64, 64);
    mixLabel.setBounds (336, 184, 64, 20);

    infoPanelToggle.setBounds (32, 0, 128, 64);
    infoPanel.setBounds (8, 72, 240, 288);
    manualButton.setBounds (56, 152, 128, 32);
    websiteButton.setBounds (56, 192, 128, 32);
    shortcutsButton.setBounds (56, 232, 128, 32);

    // The dev panel takes the advanced panel's bounds, so it sits exactly over it when shown.
    devPanel.setBounds (advancedPanel.getBounds());
    devReleaseModeButton.setBounds (48, 24, 128, 32);
    devV3Button.setBounds (208, 24, 80, 32);
    devSpeedKnob.setBounds (32, 112, 64, 64);
    devTailKnob.setBounds (144, 112, 64, 64);
    devDcKnob.setBounds (256, 112, 64, 64);
    devSpeedLabel.setBounds (32, 184, 64, 20);
    devTailLabel.setBounds (144, 184, 64, 20);
    devDcLabel.setBounds (256, 184, 64, 20);
}
