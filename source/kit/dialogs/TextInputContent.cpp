/*
 * Builds a text prompt: a header, a centred message, a styled text field and OK and CANCEL
 * buttons, laid out top to bottom. In single-line mode, Return in the field calls onSubmit; in
 * multi-line mode the field keeps Return for new lines. resized() gives the message a row sized to
 * its text, and gives the field all the height left above the buttons.
 */
#include "kit/dialogs/TextInputContent.h"

#include "kit/looks/EmbeddedFonts.h"

namespace TavDialog
{
namespace
{
    void styleTextField (TavDialogTextEditor& field, bool singleLine)
    {
        // A multi-line field also word-wraps and takes Return as a newline; a single-line field
        // does neither.
        field.setMultiLine (! singleLine, true);
        field.setReturnKeyStartsNewLine (! singleLine);
        field.setFont (montserratMediumFont (16.0f));
        field.setJustification (juce::Justification::centred);

        field.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xFF2D2D2Du));
        field.setColour (juce::TextEditor::textColourId, juce::Colours::white);
        field.setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
        field.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
        // The selection tint uses the caret's RGB at low alpha, so white selected text stays
        // readable.
        field.setColour (juce::TextEditor::highlightColourId, juce::Colour (0x42D368ACu));
        field.setColour (juce::TextEditor::highlightedTextColourId, juce::Colours::white);
        field.setColour (juce::CaretComponent::caretColourId, juce::Colour (0xFFD368ACu));
        field.setColour (juce::ScrollBar::thumbColourId, juce::Colour (0x80FFFFFFu));
        field.setColour (juce::ScrollBar::trackColourId, juce::Colour (0xFF383838u));
    }
} // namespace

TextInputContent::TextInputContent (const juce::String& title, const juce::String& message,
                                    const juce::String& initialText, bool isSingleLine)
    : confirmButton ("OK", montserratMediumFont (16.0f)),
      cancelButton ("CANCEL", montserratMediumFont (16.0f)),
      singleLine (isSingleLine)
{
    styleHeader (prefixLabel, titleLabel, title);

    messageLabel.setFont (montserratMediumFont (16.0f));
    messageLabel.setColour (juce::Label::textColourId, juce::Colours::white);
    messageLabel.setJustificationType (juce::Justification::centred);
    messageLabel.setText (message, juce::dontSendNotification);

    styleTextField (textEditor, singleLine);
    textEditor.setText (initialText, true);

    if (singleLine)
        textEditor.onReturnPressed = [this] {
            if (onSubmit)
                onSubmit();
        };

    // The caption comes from each button's component name and is upper-cased by styleButton.
    styleButton (confirmButton, confirmButton.getName());
    styleButton (cancelButton, cancelButton.getName());

    addAndMakeVisible (prefixLabel);
    addAndMakeVisible (titleLabel);
    addAndMakeVisible (messageLabel);
    addAndMakeVisible (textEditor);
    addAndMakeVisible (confirmButton);
    addAndMakeVisible (cancelButton);

    // Subclasses call setSize again with their own size, which lays the content out once more.
    setSize (640, 384);
}

void TextInputContent::resized()
{
    const auto width = getWidth();
    const auto height = getHeight();
    const auto header = juce::jmin (height, headerRow);

    layoutHeader (prefixLabel, titleLabel, headerRow);

    const auto textHeight = messageLabel.getTextHeightForWidth (width - 24);
    // A message under 28 px tall gets a 40 px row; longer text gets its height plus 12, capped at
    // 80. The row never exceeds the height below the header.
    const auto wanted = textHeight >= 28 ? juce::jmin (textHeight + 12, 80) : 40;
    const auto messageRow = juce::jmin (height - header, wanted);
    messageLabel.setBounds (12, header + 6, juce::jmax (0, width - 24), juce::jmax (0, messageRow - 12));

    // The field takes what remains after the message row and 72 px for the buttons. At 640 x 384
    // with a 40 px message row: 384 - 48 - 40 - 72 = 224, so the field is 212 px tall at y 94.
    const auto fieldRow = juce::jmax (0, height - header - messageRow - 72);
    textEditor.setBounds (24, header + 6 + messageRow, juce::jmax (0, width - 48), juce::jmax (0, fieldRow - 12));

    // (640 - 276) / 2 = 182 centres the two buttons horizontally.
    placeButtons (confirmButton, &cancelButton, (width - buttonPairWidth) / 2);
}
} // namespace TavDialog
