/*
 * Checks that JoinedUnderlay paints a filled seam only where one of its registered pairs of
 * sibling components touch edge to edge at the same top and height. Buttons builds four siblings
 * under one parent and places the underlay behind them across the whole parent. render paints the
 * underlay alone into a transparent image, so any opaque pixel is its own.
 */
#include "kit/rescale/JoinedUnderlay.h"

#include <gtest/gtest.h>

namespace
{
struct Buttons
{
    Buttons()
    {
        for (auto* c : { &a, &b, &c1, &c2 })
            parent.addAndMakeVisible (c);

        parent.setSize (200, 60);
        a.setBounds (10, 10, 40, 20);
        b.setBounds (50, 10, 40, 20);   // touches a at x 50
        c1.setBounds (100, 10, 40, 20);
        c2.setBounds (140, 10, 40, 24); // touches, but taller: no seam
        // Index 0 puts the underlay behind the buttons, and its full-parent bounds make its pixels
        // line up with the parent's coordinates.
        parent.addAndMakeVisible (underlay, 0);
        underlay.setBounds (parent.getLocalBounds());
    }

    juce::Image render()
    {
        juce::Image image (juce::Image::ARGB, underlay.getWidth(), underlay.getHeight(), true);
        juce::Graphics g (image);
        underlay.paintEntireComponent (g, false);
        return image;
    }

    juce::Component parent, a, b, c1, c2;
    tavRescale::JoinedUnderlay underlay;
};
} // namespace

// a ends at x 50 where b begins, so the seam covers columns 49 and 50 over a's rows, 10 to 29. c1
// and c2 touch at x 140, but heights of 20 and 24 leave nothing.
TEST (JoinedUnderlay, DrawsATwoPixelSeamOverTheCommonEdgeOfTouchingPairs)
{
    Buttons buttons;
    buttons.underlay.setPair (0, &buttons.a, &buttons.b);
    buttons.underlay.setPair (1, &buttons.c1, &buttons.c2);
    buttons.underlay.setUnderlayColour (juce::Colour (0xff383838));

    const auto image = buttons.render();
    const juce::Colour seam (0xff383838);

    for (int y = 10; y < 30; ++y)
    {
        EXPECT_EQ (image.getPixelAt (49, y), seam) << y;
        EXPECT_EQ (image.getPixelAt (50, y), seam) << y;
    }

    EXPECT_EQ (image.getPixelAt (48, 20).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (51, 20).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (49, 9).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (49, 30).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (139, 20).getAlpha(), 0) << "different heights draw nothing";
    EXPECT_EQ (image.getPixelAt (140, 20).getAlpha(), 0);
}

TEST (JoinedUnderlay, DrawsNothingUntilFilledOrWhenApart)
{
    Buttons buttons;
    EXPECT_EQ (buttons.render().getPixelAt (49, 20).getAlpha(), 0) << "no pairs";

    buttons.underlay.setPair (0, &buttons.a, &buttons.b);
    EXPECT_EQ (buttons.render().getPixelAt (49, 20).getAlpha(), 0) << "the colour starts transparent";

    buttons.underlay.setUnderlayColour (juce::Colour (0xff383838));
    // This leaves a 2 px gap between a's right edge at 50 and b.
    buttons.b.setTopLeftPosition (52, 10);
    EXPECT_EQ (buttons.render().getPixelAt (49, 20).getAlpha(), 0) << "a gap between them";

    buttons.b.setTopLeftPosition (50, 12);
    EXPECT_EQ (buttons.render().getPixelAt (49, 20).getAlpha(), 0) << "not level";

    buttons.b.setTopLeftPosition (50, 10);
    buttons.underlay.setPair (3, &buttons.c1, &buttons.c2);  // out of range: ignored
    // A null member empties slot 0, so the pair that touched before no longer draws.
    buttons.underlay.setPair (0, nullptr, &buttons.b);
    EXPECT_EQ (buttons.render().getPixelAt (49, 20).getAlpha(), 0) << "an emptied pair";
}
