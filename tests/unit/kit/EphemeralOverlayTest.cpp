#include "KitTestSupport.h"

#include "kit/widgets/EphemeralOverlay.h"

#include <gtest/gtest.h>

namespace
{
int alphaByte (const juce::Component& c)
{
    return juce::roundToInt (c.getAlpha() * 255.0f);
}

// Ticks until the timer stops; returns the number of ticks, or -1 after limit.
int tickUntilStopped (EphemeralOverlay& overlay, int limit = 200)
{
    for (int tick = 1; tick <= limit; ++tick)
    {
        overlay.timerCallback();

        if (! overlay.isTimerRunning())
            return tick;
    }

    return -1;
}

// The editor's click flash: 60 ms in to 0.4, 260 ms out. At 1/60 s a tick that is 4 ticks in
// (the fourth reaches 0.4) and 16 ticks out, whose alphas in bytes are (1 - k / 15.6) x 102.
const std::vector<int> oneFlash { 28, 57, 85, 102,
                                  95, 89, 82, 76, 69, 63, 56, 50, 43, 37, 30, 24, 17, 10, 4, 0 };
} // namespace

TEST (EphemeralOverlay, StartsHiddenTransparentAndClickThrough)
{
    EphemeralOverlay overlay;
    EXPECT_FALSE (overlay.isVisible());
    EXPECT_EQ (overlay.getAlpha(), 0.0f);

    bool self = true, children = true;
    overlay.getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self);
    EXPECT_FALSE (children);
}

TEST (EphemeralOverlay, FlashAlphaPerTickAndEndTick)
{
    struct Case { int count; int flashes; };

    for (const auto c : { Case { 0, 1 }, Case { 1, 1 }, Case { 2, 2 } })
    {
        EphemeralOverlay overlay;
        overlay.flash (60, 0.4f, 260, c.count);
        EXPECT_TRUE (overlay.isVisible());
        EXPECT_TRUE (overlay.isTimerRunning());

        std::vector<int> alphas;

        for (int tick = 0; tick < 100 && overlay.isTimerRunning(); ++tick)
        {
            overlay.timerCallback();
            alphas.push_back (alphaByte (overlay));

            if (overlay.isTimerRunning())
            {
                EXPECT_TRUE (overlay.isVisible()) << "count " << c.count << ", tick " << tick + 1;
            }
        }

        std::vector<int> expected;

        for (int i = 0; i < c.flashes; ++i)
            expected.insert (expected.end(), oneFlash.begin(), oneFlash.end());

        EXPECT_EQ (alphas, expected) << "count " << c.count;
        EXPECT_FALSE (overlay.isVisible());
    }
}

TEST (EphemeralOverlay, FadeToHoldsItsClampedAlpha)
{
    EphemeralOverlay overlay;
    overlay.fadeTo (2.0f);
    EXPECT_TRUE (overlay.isVisible());

    const auto ticks = tickUntilStopped (overlay);
    EXPECT_GE (ticks, 15); // 250 ms at 1/60 s a tick
    EXPECT_LE (ticks, 16);
    EXPECT_EQ (alphaByte (overlay), 255);
    EXPECT_TRUE (overlay.isVisible());

    // The same target again changes nothing.
    overlay.fadeTo (1.0f);
    EXPECT_FALSE (overlay.isTimerRunning());

    // A new target starts from the alpha shown now.
    overlay.fadeTo (0.2f);
    overlay.timerCallback();
    EXPECT_LT (alphaByte (overlay), 255);
    EXPECT_GT (alphaByte (overlay), 51);
    tickUntilStopped (overlay);
    EXPECT_EQ (alphaByte (overlay), 51);
}

TEST (EphemeralOverlay, FadeOutHidesAtTheEnd)
{
    EphemeralOverlay overlay;

    // Already hidden and transparent: hidden at once, no timer.
    overlay.fadeOut();
    EXPECT_FALSE (overlay.isVisible());
    EXPECT_FALSE (overlay.isTimerRunning());

    overlay.fadeTo (0.6f);
    tickUntilStopped (overlay);
    overlay.fadeOut();
    overlay.timerCallback();
    EXPECT_LT (alphaByte (overlay), 153);
    EXPECT_TRUE (overlay.isVisible());

    const auto ticks = tickUntilStopped (overlay);
    EXPECT_GE (ticks, 14);
    EXPECT_LE (ticks, 15);
    EXPECT_EQ (overlay.getAlpha(), 0.0f);
    EXPECT_FALSE (overlay.isVisible());
}

TEST (EphemeralOverlay, FadeOutCutsAFlashShort)
{
    EphemeralOverlay overlay;
    overlay.flash (60, 0.4f, 260, 2);

    for (int i = 0; i < 4; ++i)
        overlay.timerCallback(); // at the peak

    overlay.fadeOut();
    tickUntilStopped (overlay);
    EXPECT_FALSE (overlay.isVisible());
    EXPECT_EQ (overlay.getAlpha(), 0.0f);
}

TEST (EphemeralOverlay, PaintsItsFillOrAPanel)
{
    EphemeralOverlay overlay;
    overlay.setBounds (0, 0, 80, 40);
    overlay.setFillColour (juce::Colour (0xFF20A040));
    overlay.setCornerRadius (10.0f);

    auto image = renderComponent (overlay);
    EXPECT_EQ (image.getPixelAt (40, 20), juce::Colour (0xFF20A040));
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);

    overlay.setCornerRadius (0.0f);
    EXPECT_EQ (renderComponent (overlay).getPixelAt (0, 0), juce::Colour (0xFF20A040));

    // As a panel the fill colour is not used; unequal radii fall back to the fill.
    overlay.drawAsPanel = true;
    overlay.setCornerRadius (12.0f);
    image = renderComponent (overlay);
    EXPECT_NE (image.getPixelAt (40, 20), juce::Colour (0xFF20A040));
    EXPECT_GT (image.getPixelAt (40, 20).getAlpha(), 0);

    overlay.setCornerRadii (12.0f, 12.0f, 0.0f, 0.0f);
    EXPECT_EQ (renderComponent (overlay).getPixelAt (40, 20), juce::Colour (0xFF20A040));
}
