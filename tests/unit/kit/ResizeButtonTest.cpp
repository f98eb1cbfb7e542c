/*
 * Checks the size menu's resize button on its own, at 28 x 28, with onClick counting clicks. A
 * click needs a press that began on the button. While the menu is open the icon brightens over a
 * quarter second, and it dims back after the menu closes. Brightness is read as the highest alpha
 * painted anywhere in the button.
 */
#include "RescaleFixtures.h"

#include "kit/rescale/Surface.h"

#include <gtest/gtest.h>

using RescaleFixtures::mouseEventOn;
using RescaleFixtures::pumpUntil;
using ResizeButton = tavRescale::Surface::ResizeButton;

namespace
{
// The brightest pixel of the icon.
juce::uint8 iconBrightness (ResizeButton& button)
{
    juce::Image image (juce::Image::ARGB, button.getWidth(), button.getHeight(), true);
    juce::Graphics g (image);
    button.paintEntireComponent (g, false);

    juce::uint8 brightest = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            brightest = std::max (brightest, image.getPixelAt (x, y).getAlpha());

    return brightest;
}

struct Fixture
{
    Fixture()
    {
        button.setBounds (0, 0, 28, 28);
        button.setVisible (true);
        button.onClick = [this] { ++clicks; };
    }

    ResizeButton button;
    int clicks = 0;
};
} // namespace

TEST (ResizeButton, OnlyAPressThatStartedOnItClicks)
{
    Fixture f;
    const auto event = mouseEventOn (f.button);

    // The press that dismissed the open menu went to the menu; the button may still look held.
    f.button.setState (juce::Button::buttonDown);
    f.button.mouseUp (event);
    EXPECT_EQ (f.clicks, 0);
    EXPECT_NE (f.button.getState(), juce::Button::buttonDown);

    f.button.mouseDown (event);
    f.button.mouseUp (event);
    EXPECT_EQ (f.clicks, 1);

    // A second release after the same press does not click again.
    f.button.mouseUp (event);
    EXPECT_EQ (f.clicks, 1) << "one press, one click";
}

TEST (ResizeButton, BrightensOverAQuarterSecondWhileTheMenuIsOpen)
{
    Fixture f;
    const auto dim = iconBrightness (f.button);
    EXPECT_EQ (f.button.getHighlightLevel(), 0.0f);

    const auto start = juce::Time::getMillisecondCounterHiRes();
    f.button.setMenuOpen (true);
    ASSERT_TRUE (pumpUntil ([&] { return f.button.getHighlightLevel() == 1.0f; }, 3000));
    EXPECT_GE (juce::Time::getMillisecondCounterHiRes() - start, 240.0);
    EXPECT_GT (iconBrightness (f.button), dim);

    f.button.setMenuOpen (false);
    EXPECT_TRUE (pumpUntil ([&] { return f.button.getHighlightLevel() == 0.0f; }, 3000));
    EXPECT_EQ (iconBrightness (f.button), dim);
}
