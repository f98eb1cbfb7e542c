/*
 * Tests that transparentCalloutLaf returns one shared instance, and that a call-out box drawn with
 * it has no border and renders fully transparent.
 */
#include "ComponentImage.h"
#include "kit/looks/TransparentCalloutLaf.h"

#include <gtest/gtest.h>

namespace
{
juce::Image renderCallOut (juce::LookAndFeel& lookAndFeel)
{
    juce::Component parent;
    parent.setBounds (0, 0, 400, 300);
    juce::Component content;
    content.setSize (120, 80);

    // The box points at a 40 x 20 area inside a 400 x 300 parent. updatePosition lays it out there
    // before the render.
    juce::CallOutBox box (content, { 180, 10, 40, 20 }, &parent);
    box.setLookAndFeel (&lookAndFeel);
    box.updatePosition ({ 180, 10, 40, 20 }, parent.getLocalBounds());
    auto image = renderComponent (box);
    // Reset before the box is destroyed on return, so the box holds no pointer to the look and
    // feel.
    box.setLookAndFeel (nullptr);
    return image;
}
}

TEST (TransparentCalloutLaf, HasNoBorderAndPaintsNothing)
{
    auto& laf = TavDialog::transparentCalloutLaf();
    EXPECT_EQ (&laf, &TavDialog::transparentCalloutLaf());

    juce::Component content;
    juce::Component parent;
    juce::CallOutBox box (content, {}, &parent);
    EXPECT_EQ (laf.getCallOutBoxBorderSize (box), 0);

    EXPECT_TRUE (imageIsTransparent (renderCallOut (laf)));

    // The same box with JUCE's look does paint a background, so the render can tell.
    juce::LookAndFeel_V4 juces;
    EXPECT_FALSE (imageIsTransparent (renderCallOut (juces)));
}
