/*
 * Draws the shared dialog panel and gives subclasses layout helpers to call from their
 * constructors and resized(): header styling and placement, and button styling and placement. The
 * destructor detaches the content's own look-and-feel from its parent.
 */
#include "kit/dialogs/TavModalContent.h"

#include "kit/dialogs/MeasureTextWidth.h"
#include "kit/looks/EmbeddedFonts.h"
#include "kit/panels/PanelStyle.h"
#include "kit/panels/ShadowedPanel.h"
#include "kit/widgets/BarButton.h"

namespace TavDialog
{
namespace
{
    constexpr const char* prefixText = "Tavrix  |";
    constexpr float headerFontHeight = 16.0f;
    constexpr int headerInset = 12;
    constexpr int headerTop = 6;
    constexpr juce::uint32 headerTextColour = 0xFFF2F0E9;
} // namespace

TavModalContent::TavModalContent()
{
    // Not opaque: the panel's rounded corners leave parts of the bounds unpainted, so whatever is
    // behind must show through.
    setOpaque (false);
}

TavModalContent::~TavModalContent()
{
    // Deleted while the host still draws with our look-and-feel: take it back first.
    if (auto* parent = getParentComponent())
        if (&parent->getLookAndFeel() == &dialogLookAndFeel)
            parent->setLookAndFeel (nullptr);
}

void TavModalContent::paint (juce::Graphics& g)
{
    auto style = defaultPanelStyle();
    // The same radius that styleButton gives the buttons, so the panel and button corners match.
    style.cornerRadius = cornerRadius;
    paintShadowedPanel (g, getLocalBounds().toFloat(), style);
}

void TavModalContent::styleHeader (juce::Label& prefix, juce::Label& title, const juce::String& titleText)
{
    prefix.setText (prefixText, juce::dontSendNotification);
    prefix.setFont (montserratBoldFont (headerFontHeight));
    title.setText (titleText, juce::dontSendNotification);
    title.setFont (montserratMediumFont (headerFontHeight));

    for (auto* label : { &prefix, &title })
    {
        label->setColour (juce::Label::textColourId, juce::Colour (headerTextColour));
        label->setJustificationType (juce::Justification::centredLeft);
    }
}

void TavModalContent::layoutHeader (juce::Label& prefix, juce::Label& title, int rowLimit) const
{
    const auto rowWidth = juce::jmax (0, getWidth() - 2 * headerInset);
    // Labels are min(height, rowLimit) tall, less 12. A content 224 high with rowLimit 48 gives 36
    // px labels at y 6.
    const auto rowHeight = juce::jmax (0, juce::jmin (getHeight(), rowLimit) - 12);
    // The prefix gets its measured width plus a 10 px gap, but never more than the row, so the
    // title's width, rowWidth - prefixWidth, cannot go negative.
    const auto prefixWidth = juce::jmin (measureTextWidth (prefixText, montserratBoldFont (headerFontHeight)) + 10,
                                         rowWidth);

    prefix.setBounds (headerInset, headerTop, prefixWidth, rowHeight);
    title.setBounds (prefixWidth + headerInset, headerTop, rowWidth - prefixWidth, rowHeight);
}

void TavModalContent::styleButton (BarButton& button, const juce::String& caption)
{
    button.setText (caption.toUpperCase());
    button.roleStyle = true;
    button.accentHover = true;
    button.brightText = true;
    button.setCornerRadius (cornerRadius);
    button.setSize (buttonWidth, buttonHeight);
}

void TavModalContent::placeButtons (BarButton& confirm, BarButton* cancel, int x) const
{
    // Buttons sit a fixed distance above the bottom edge whatever the height; at 224 high their
    // top is at y 170.
    const auto y = getHeight() - buttonBottomOffset;
    confirm.setTopLeftPosition (x, y);

    if (cancel != nullptr)
        cancel->setTopLeftPosition (x + buttonPitch, y);
}
} // namespace TavDialog
