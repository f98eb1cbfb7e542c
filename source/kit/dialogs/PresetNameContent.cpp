/*
 * Sets up and lays out the preset-name prompt. It is a single-line TextInputContent, resized to
 * 640 x 224, with a 15 px message font and a SAVE confirm button. resized() keeps the header at
 * the top and centres the message, field and buttons vertically in the room below it.
 */
#include "kit/dialogs/PresetNameContent.h"

#include "kit/looks/EmbeddedFonts.h"

namespace TavDialog
{
namespace
{
    constexpr int fieldHeight = 32;
    constexpr int spaceForFieldAndButtons = 94;
} // namespace

PresetNameContent::PresetNameContent (const juce::String& title, const juce::String& message,
                                      const juce::String& initialText)
    : TextInputContent (title, message, initialText, true)
{
    messageLabel.setFont (montserratMediumFont (15.0f));
    confirmButton.setText ("SAVE");
    setSize (640, 224);
    messageLabel.resized();   // a Label gives no notice of a font change; its bounds may not have moved
}

void PresetNameContent::resized()
{
    const auto width = getWidth();
    const auto height = getHeight();
    const auto header = juce::jmin (height, headerRow);

    layoutHeader (prefixLabel, titleLabel, headerRow);

    const auto textHeight = messageLabel.getTextHeightForWidth (width - 24);
    // A message under 24 px tall gets a 36 px row; taller text gets its height plus 12, capped at
    // 48.
    const auto messageRow = textHeight >= 24 ? juce::jmin (textHeight + 12, 48) : 36;
    // Centres the message, field and buttons below the header. At 224 high with a 36 px message
    // row, top = (224 - 48 - 36 - 94) / 2 = 23, so the message sits at y 77 and the field at y
    // 115.
    const auto top = juce::jmax (0, (height - header - messageRow - spaceForFieldAndButtons) / 2);

    messageLabel.setBounds (12, header + 6 + top, juce::jmax (0, width - 24), juce::jmax (0, messageRow - 12));
    textEditor.setBounds (24, header + 8 + messageRow + top, juce::jmax (0, width - 48), fieldHeight);
    placeButtons (confirmButton, &cancelButton, (width - buttonPairWidth) / 2);
}
} // namespace TavDialog
