/*
 * Sets a grey window background and draws dialog text fields as rounded fills. A white rounded
 * outline appears only while the field, or anything inside it, has the keyboard focus.
 */
#include "TavDialogLookAndFeel.h"

TavDialogLookAndFeel::TavDialogLookAndFeel()
{
    setColour (juce::ResizableWindow::backgroundColourId, juce::Colour (0xFF4C4C4C));
}

void TavDialogLookAndFeel::fillTextEditorBackground (juce::Graphics& g, int width, int height,
                                                     juce::TextEditor& editor)
{
    // Looked up through the editor, so a colour set on the editor itself wins.
    g.setColour (editor.findColour (juce::TextEditor::backgroundColourId));
    g.fillRoundedRectangle (0.0f, 0.0f, (float) width, (float) height, textFieldCornerSize);
}

void TavDialogLookAndFeel::drawTextEditorOutline (juce::Graphics& g, int width, int height,
                                                  juce::TextEditor& editor)
{
    // hasKeyboardFocus(true) counts focused children too, so the outline stays while focus sits
    // anywhere inside the editor.
    if (! editor.hasKeyboardFocus (true))
        return;

    juce::Path outline;
    // Inset by half a pixel on each side, so the stroke's centre line runs just inside the edges
    // rather than on them.
    outline.addRoundedRectangle (0.5f, 0.5f, (float) width - 1.0f, (float) height - 1.0f,
                                 textFieldCornerSize, textFieldCornerSize);

    g.setColour (juce::Colours::white);
    g.strokePath (outline, juce::PathStrokeType (focusOutlineThickness, juce::PathStrokeType::mitered,
                                                 juce::PathStrokeType::butt));
}
