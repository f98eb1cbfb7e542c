/*
 * Builds a confirm dialog's content with helpers from the modal-content base: it styles the
 * header, message and buttons, sizes itself once from the message in the constructor, and lays the
 * parts out in resized. The cancel button's visibility, fixed at construction from whether a
 * cancel text was given, decides between one button and two.
 */
#include "kit/dialogs/ConfirmContent.h"

#include "kit/looks/EmbeddedFonts.h"

namespace TavDialog
{
namespace
{
    constexpr int headerRow = 40;
    constexpr int messageInset = 14;
    constexpr int heightAroundMessage = 112;   // header, gaps and the button row

    juce::String orDefault (const juce::String& text, const char* fallback)
    {
        return text.isEmpty() ? juce::String (fallback) : text;
    }
} // namespace

ConfirmContent::ConfirmContent (const juce::String& title, const juce::String& message,
                                const juce::String& confirmText, const juce::String& cancelText)
    : confirmButton (orDefault (confirmText, "OK"), montserratMediumFont (16.0f)),
      cancelButton (orDefault (cancelText, "CANCEL"), montserratMediumFont (16.0f))
{
    styleHeader (prefixLabel, titleLabel, title);

    messageLabel.setFont (montserratMediumFont (16.0f));
    messageLabel.setColour (juce::Label::textColourId, juce::Colours::white);
    messageLabel.setJustificationType (juce::Justification::centred);
    messageLabel.setText (message, juce::dontSendNotification);

    styleButton (confirmButton, confirmButton.getName());
    styleButton (cancelButton, cancelButton.getName());

    addAndMakeVisible (prefixLabel);
    addAndMakeVisible (titleLabel);
    addAndMakeVisible (messageLabel);
    addAndMakeVisible (confirmButton);
    // Added hidden, then shown only when a cancel text was given; resized reads this visibility to
    // lay out one button or two.
    addChildComponent (cancelButton);
    cancelButton.setVisible (cancelText.isNotEmpty());

    // Example: 480 minus 2 × 14 gives a message width of 452. A message needing 40 pixels gives
    // 152, which is raised to the 180 minimum; one needing 300 gives 412, which is capped at 360
    // and left to scroll.
    const auto messageWidth = contentWidth - 2 * messageInset;
    setSize (contentWidth, juce::jlimit (minimumHeight, maximumHeight,
                                         messageLabel.getTextHeightForWidth (messageWidth) + heightAroundMessage));
}

void ConfirmContent::resized()
{
    const auto width = getWidth();
    const auto height = getHeight();
    // Clamped so that a content shorter than the header row still gets sensible bounds.
    const auto header = juce::jmin (height, headerRow);

    layoutHeader (prefixLabel, titleLabel, headerRow);
    // The message starts 6 below the header, and its height leaves at least 100 pixels at the
    // bottom for the buttons, less 12 more; at the 180 minimum that is min(140, 80) - 12 = 68.
    messageLabel.setBounds (messageInset, header + 6, juce::jmax (0, width - 2 * messageInset),
                            juce::jmax (0, juce::jmin (height - header, juce::jmax (0, height - 100)) - 12));

    const auto showsCancel = cancelButton.isVisible();
    const auto buttonsWidth = showsCancel ? buttonPairWidth : buttonWidth;
    // The button group is centred horizontally; it is buttonWidth wide with one button and
    // buttonPairWidth with two.
    placeButtons (confirmButton, showsCancel ? &cancelButton : nullptr, (width - buttonsWidth) / 2);
}
} // namespace TavDialog
