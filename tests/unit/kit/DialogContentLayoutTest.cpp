/*
 * Pins the layout of the dialog contents in pixels. ConfirmContent grows with its message between
 * a fixed minimum and maximum height. TextInputContent and PresetNameContent place a field between
 * the message and the buttons at a width of 640. EmbeddedDialogHost centres content of the default
 * size. The modal panel's own paint is checked, and so is measureTextWidth, which sizes the header
 * prefix.
 */
#include "kit/dialogs/ConfirmContent.h"
#include "kit/dialogs/EmbeddedDialogHost.h"
#include "kit/dialogs/MeasureTextWidth.h"
#include "kit/dialogs/PresetNameContent.h"

#include "DialogTestSupport.h"

#include <gtest/gtest.h>

namespace DialogContentLayoutTest
{
using namespace TavDialog;

namespace
{
// Thirty copies of a long sentence, far more than fits even at the largest dialog height.
juce::String longMessage()
{
    juce::String text;

    for (int i = 0; i < 30; ++i)
        text << "The preset file could not be read because it is damaged or not a preset at all. ";

    return text;
}

// A message that overflows scrolls inside its label, so a visible ScrollBar child marks that case.
juce::ScrollBar* visibleScrollBarOf (juce::Component& label)
{
    for (auto* child : label.getChildren())
        if (auto* bar = dynamic_cast<juce::ScrollBar*> (child); bar != nullptr && bar->isVisible())
            return bar;

    return nullptr;
}

// Two 128-wide buttons 20 apart, centred in 480: 102 + 128 + 20 + 128 + 102 = 480. The 640-wide
// dialogs move them to x 182 and 330, which is the same pair centred in 640.
const juce::Rectangle<int> confirmOfPair (102, 0, 128, 32), cancelOfPair (250, 0, 128, 32);
} // namespace

// The height is the label's text height at width 452 plus 112, kept between 180 and 360; any
// overflow scrolls inside the label.
TEST (ConfirmContentLayout, HeightFollowsTheMessageBetween180And360)
{
    ConfirmContent shortOne ("Delete preset", "Delete it?", "Delete", "Cancel");
    EXPECT_EQ (shortOne.getWidth(), 480);
    EXPECT_EQ (shortOne.getHeight(), 180);
    EXPECT_EQ (visibleScrollBarOf (shortOne.messageLabel), nullptr);

    juce::String sixLines;
    for (int i = 0; i < 6; ++i)
        sixLines << "Line " << i << "\n";

    ConfirmContent medium ("Notice", sixLines.trimEnd(), "", "");
    EXPECT_GT (medium.getHeight(), 180);
    EXPECT_LT (medium.getHeight(), 360);
    EXPECT_EQ (medium.getHeight(), medium.messageLabel.getTextHeightForWidth (452) + 112);
    EXPECT_EQ (visibleScrollBarOf (medium.messageLabel), nullptr) << "a message that fits shows no scroll bar";

    ConfirmContent longOne ("Load failed", longMessage(), "", "");
    EXPECT_EQ (longOne.getHeight(), 360);
    EXPECT_NE (visibleScrollBarOf (longOne.messageLabel), nullptr) << "the rest scrolls inside the label";
}

TEST (ConfirmContentLayout, ButtonsSitCentredAboveTheBottomEdge)
{
    for (const auto& message : { juce::String ("Delete it?"), longMessage() })
    {
        ConfirmContent two ("Delete preset", message, "Delete", "Cancel");
        // Buttons sit 54 above the bottom edge, so a 180-high dialog puts them at y 126.
        const auto y = two.getHeight() - 54;
        EXPECT_EQ (two.confirmButton.getBounds(), confirmOfPair.withY (y));
        EXPECT_EQ (two.cancelButton.getBounds(), cancelOfPair.withY (y));
        EXPECT_TRUE (two.cancelButton.isVisible());
        EXPECT_LE (two.messageLabel.getBottom(), y) << "the message never runs under the buttons";
        // The label starts at (14, 46) and is 452 wide, which leaves 14 on each side of 480.
        EXPECT_EQ (two.messageLabel.getBounds().withHeight (0), juce::Rectangle<int> (14, 46, 452, 0));

        ConfirmContent one ("Notice", message, "Got it", "");
        EXPECT_FALSE (one.cancelButton.isVisible());
        // A lone confirm button is centred: (480 - 128) / 2 = 176.
        EXPECT_EQ (one.confirmButton.getBounds(), juce::Rectangle<int> ((480 - 128) / 2, y, 128, 32));
    }
}

// Captions are upper-cased. An empty confirm caption shows OK, and an empty cancel caption shows
// CANCEL.
TEST (ConfirmContentLayout, CaptionsAreUpperCaseWithDefaults)
{
    struct Case
    {
        juce::String confirm, cancel, shownConfirm, shownCancel;
    };

    for (const auto& c : { Case { "Delete", "keep it", "DELETE", "KEEP IT" },
                           Case { "", "", "OK", "CANCEL" },
                           Case { "overwrite", "", "OVERWRITE", "CANCEL" } })
    {
        ConfirmContent content ("Title", "Message", c.confirm, c.cancel);
        EXPECT_EQ (content.confirmButton.getButtonText(), c.shownConfirm);
        EXPECT_EQ (content.cancelButton.getButtonText(), c.shownCancel);
    }
}

TEST (ConfirmContentLayout, HeaderRowHoldsPrefixThenTitle)
{
    ConfirmContent content ("Delete preset", "Delete it?", "", "");

    EXPECT_EQ (content.prefixLabel.getText(), "Tavrix  |");
    EXPECT_EQ (content.prefixLabel.getPosition(), juce::Point<int> (12, 6));
    EXPECT_EQ (content.prefixLabel.getHeight(), 28);
    // The prefix is its measured text width plus 10 wide, and the title takes the rest of the row
    // up to 12 from the right edge.
    EXPECT_EQ (content.prefixLabel.getWidth(),
               measureTextWidth ("Tavrix  |", content.prefixLabel.getFont()) + 10);
    EXPECT_EQ (content.titleLabel.getBounds(),
               juce::Rectangle<int> (content.prefixLabel.getRight(), 6, 480 - 12 - content.prefixLabel.getRight(), 28));
}

TEST (TextInputContentLayout, FieldFillsTheSpaceBetweenMessageAndButtons)
{
    TextInputContent content ("Notes", "Write a note", "first", false);

    EXPECT_EQ (content.getBounds(), juce::Rectangle<int> (0, 0, 640, 384));
    EXPECT_EQ (content.prefixLabel.getHeight(), 36);
    EXPECT_EQ (content.messageLabel.getBounds(), juce::Rectangle<int> (12, 54, 616, 28)) << "a one-line message takes a row of 40";
    // The editor gets what remains of the height of 384 after the rows above and below it: 384 -
    // 48 - 40 - 72 - 12 = 212.
    EXPECT_EQ (content.textEditor.getBounds(), juce::Rectangle<int> (24, 94, 592, 384 - 48 - 40 - 72 - 12));
    EXPECT_EQ (content.confirmButton.getBounds(), confirmOfPair.withX (182).withY (330));
    EXPECT_EQ (content.cancelButton.getBounds(), cancelOfPair.withX (330).withY (330));
    EXPECT_TRUE (content.textEditor.isMultiLine());
    EXPECT_TRUE (content.textEditor.getReturnKeyStartsNewLine());
    // A multi-line field keeps Return for new lines, so the content does not take Return itself.
    EXPECT_FALSE (content.acceptsReturnKey());
}

TEST (PresetNameContentLayout, CentresMessageAndFieldAboveTheButtons)
{
    PresetNameContent content ("Save preset", "Name of the preset", "Warm bus");

    EXPECT_EQ (content.getBounds(), juce::Rectangle<int> (0, 0, 640, 224));
    EXPECT_EQ (content.confirmButton.getButtonText(), "SAVE");
    EXPECT_EQ (content.cancelButton.getButtonText(), "CANCEL");
    EXPECT_EQ (content.textEditor.getText(), "Warm bus");
    EXPECT_FALSE (content.textEditor.isMultiLine());
    EXPECT_TRUE (content.acceptsReturnKey());
    EXPECT_EQ (content.messageLabel.getFont().getHeight(), 15.0f);

    // A one-line prompt takes a row of 36, centred in what the header and buttons leave.
    const auto top = (224 - 48 - 36 - 94) / 2;
    // 224 - 48 - 36 - 94 leaves 46, so top is 23. The message therefore starts at y 77 and the
    // field at y 115.
    EXPECT_EQ (content.messageLabel.getBounds(), juce::Rectangle<int> (12, 54 + top, 616, 24));
    EXPECT_EQ (content.textEditor.getBounds(), juce::Rectangle<int> (24, 56 + 36 + top, 592, 32));
    EXPECT_EQ (content.confirmButton.getBounds(), confirmOfPair.withX (182).withY (170));
    EXPECT_EQ (content.cancelButton.getBounds(), cancelOfPair.withX (330).withY (170));
    EXPECT_LT (content.textEditor.getBottom(), content.confirmButton.getY());
}

TEST (TavModalContent, PaintsADarkPanelWithRoundedCorners)
{
    TavModalContent content;
    content.setSize (200, 100);
    const auto image = DialogTestSupport::paintOnly (content);

    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0) << "the corner is rounded off";
    EXPECT_EQ (image.getPixelAt (199, 99).getAlpha(), 0);
    const auto centre = image.getPixelAt (100, 50);
    EXPECT_GT (centre.getAlpha(), 200);
    EXPECT_LT (centre.getBrightness(), 0.1f);
}

// A content with no size gets 640 by 384, centred at x (896 - 640) / 2 = 128. On a 101 by 51 host,
// the integer divisions give (-269, -166), so the content overhangs evenly on both sides.
TEST (EmbeddedDialogHostLayout, ContentWithoutSizeGetsTheDefault)
{
    EmbeddedDialogHost host (std::make_unique<TavModalContent>(), {});
    host.setBounds (0, 0, 896, 384);
    auto* content = host.getChildComponent (0);

    EXPECT_EQ (content->getBounds(), juce::Rectangle<int> (128, 0, 640, 384));

    host.setBounds (0, 0, 101, 51);
    EXPECT_EQ (content->getBounds(), juce::Rectangle<int> ((101 - 640) / 2, (51 - 384) / 2, 640, 384))
        << "a host smaller than its content keeps it centred";
}

// Trailing spaces add no width, so "Tavrix  |  " measures the same as "Tavrix  |", and an empty
// string is 0 wide.
TEST (MeasureTextWidth, CountsGlyphsButNotTrailingSpace)
{
    const auto font = juce::Font (16.0f);
    EXPECT_EQ (measureTextWidth ({}, font), 0);
    EXPECT_EQ (measureTextWidth ("Tavrix  |  ", font), measureTextWidth ("Tavrix  |", font));
    EXPECT_GT (measureTextWidth ("Tavrix  |", font), measureTextWidth ("Tavrix", font));
    EXPECT_GT (measureTextWidth ("Tavrix", juce::Font (32.0f)), measureTextWidth ("Tavrix", font));
}
} // namespace DialogContentLayoutTest
