/*
 * Tests ModalMessageLabel by painting it alone into an image and reading pixel alpha. inkRows
 * finds the first and last rows with ink, scrollBarOf finds the scroll bar among the label's
 * children, and wheel feeds the label wheel events directly. The fixture gives every test a 300 by
 * 120 label with a white 16-point font. At that size a short text should sit centred with no bar,
 * while the forty sentences of longMessage overflow and bring the bar up at the right edge.
 */
#include "kit/dialogs/ModalMessageLabel.h"

#include "DialogTestSupport.h"
#include "KitTestSupport.h"

#include <gtest/gtest.h>

namespace ModalMessageLabelTest
{
using Tavrix::ui::ModalMessageLabel;
using namespace DialogTestSupport;

namespace
{
// Both fields stay -1 when no pixel has ink, which the gutter test relies on.
struct InkRows
{
    int first = -1, last = -1;
};

// The first and last pixel rows that the label's text draws into.
InkRows inkRows (ModalMessageLabel& label)
{
    const auto image = paintOnly (label);
    InkRows rows;

    // The break leaves only the inner loop, at a row's first inked pixel, so rows.last ends on the
    // lowest inked row; ink on rows 50 to 69 gives first 50 and last 69.
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() > 0)
            {
                if (rows.first < 0)
                    rows.first = y;

                rows.last = y;
                break;
            }

    return rows;
}

juce::ScrollBar& scrollBarOf (ModalMessageLabel& label)
{
    for (auto* child : label.getChildren())
        if (auto* bar = dynamic_cast<juce::ScrollBar*> (child))
            return *bar;

    // Throwing makes a label without a bar fail the test instead of returning a reference to
    // nothing.
    throw std::logic_error ("the label has no scroll bar");
}

juce::String longMessage()
{
    juce::String text;

    for (int i = 0; i < 40; ++i)
        text << "This line of the message is long enough to wrap at least once in the label. ";

    return text;
}

void wheel (ModalMessageLabel& label, float deltaY, bool smooth)
{
    // Only deltaY and isSmooth are set; the event sits at the label's origin.
    juce::MouseWheelDetails details {};
    details.deltaY = deltaY;
    details.isSmooth = smooth;
    label.mouseWheelMove (kitTest::mouseEvent (label, {}), details);
}

struct MessageLabel : public ::testing::Test
{
    MessageLabel()
    {
        label.setFont (juce::Font (16.0f));
        label.setColour (juce::Label::textColourId, juce::Colours::white);
        label.setBounds (0, 0, 300, 120);
    }

    ModalMessageLabel label;
};
} // namespace

TEST_F (MessageLabel, ShortTextIsCentredVerticallyWithoutScrollBar)
{
    label.setText ("Short message", juce::dontSendNotification);

    EXPECT_FALSE (scrollBarOf (label).isVisible());
    const auto rows = inkRows (label);
    ASSERT_GE (rows.first, 0) << "the text is drawn";
    // Space above is rows.first and space below is height - 1 - rows.last; they may differ by up
    // to 6 pixels.
    EXPECT_NEAR (rows.first, label.getHeight() - 1 - rows.last, 6) << "about equal space above and below";
}

TEST_F (MessageLabel, LongTextStartsAtTheTopAndScrollsByTheWheel)
{
    label.setText (longMessage(), juce::dontSendNotification);

    auto& bar = scrollBarOf (label);
    ASSERT_TRUE (bar.isVisible());
    // A 10-pixel bar on the right edge of the 300-wide label starts at x 290.
    EXPECT_EQ (bar.getBounds(), juce::Rectangle<int> (290, 0, 10, 120));
    EXPECT_NEAR (bar.getMaximumRangeLimit(), (double) label.getTextHeightForWidth (300), 1.0);
    EXPECT_LE (inkRows (label).first, 4) << "a long text begins at the top";

    wheel (label, -0.1f, false);
    // A wheel delta of -0.1 moves the start by 14 pixels, that is 0.1 × 140.
    EXPECT_NEAR (bar.getCurrentRangeStart(), 14.0, 1e-4) << "notched wheels scroll 140 per unit";
    wheel (label, -0.1f, true);
    // The smooth step adds 0.1 × 512 = 51.2 pixels to the 14 already scrolled.
    EXPECT_NEAR (bar.getCurrentRangeStart(), 14.0 + 51.2, 1e-3) << "smooth wheels scroll 512 per unit";

    wheel (label, -100.0f, false);
    // The furthest start is the text height less the 120 visible pixels.
    EXPECT_DOUBLE_EQ (bar.getCurrentRangeStart(), bar.getMaximumRangeLimit() - 120.0) << "limited to the text";

    label.setText (longMessage() + "More.", juce::dontSendNotification);
    EXPECT_DOUBLE_EQ (bar.getCurrentRangeStart(), 0.0) << "a new text starts at the top again";
}

TEST_F (MessageLabel, TextStaysLeftOfTheScrollBarGutter)
{
    label.setText (longMessage(), juce::dontSendNotification);
    const auto image = paintOnly (label);

    // Every column inside the gutter at the right must stay fully transparent on every row.
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = label.getWidth() - ModalMessageLabel::textGutter; x < label.getWidth(); ++x)
            ASSERT_EQ (image.getPixelAt (x, y).getAlpha(), 0) << x << ", " << y;

    label.setSize (14, 120);
    EXPECT_EQ (inkRows (label).first, -1) << "a label narrower than its gutter draws nothing";
}

TEST_F (MessageLabel, NeededHeightGrowsAsTheLabelNarrows)
{
    label.setText ("A message of several words that wraps onto more lines when narrow", juce::dontSendNotification);

    const auto wide = label.getTextHeightForWidth (2000);
    const auto narrow = label.getTextHeightForWidth (120);
    EXPECT_GT (wide, 4);
    EXPECT_GT (narrow, 2 * (wide - 4));
    // A width of -5 needs the same height as a width of 15.
    EXPECT_EQ (label.getTextHeightForWidth (-5), label.getTextHeightForWidth (15)) << "never narrower than 1 pixel of text";
}
} // namespace ModalMessageLabelTest
