/*
 * Tests the pill display's two fades, each lasting 250 ms. refresh() sets a new target colour and
 * text at a given time, and returns true only when the target changes. advance() moves the fade to
 * a later time. reset() sets both at once with no fade.
 */
#include "editor/sidechain/ScFilterDisplay.h"
#include "editor/sidechain/ScFilterSettings.h"

#include <gtest/gtest.h>

TEST (ScFilterDisplay, HoverFadesThePillColourOver250Ms)
{
    const auto on = scFilterPillColour (true, false);
    const auto hovered = scFilterPillColour (true, true);
    const juce::String text = "SC HPF: 120hz";

    ScFilterDisplay display;
    display.reset (on, text);
    EXPECT_EQ (display.getColour(), on);

    // The first refresh to a new colour returns true. Repeating it returns false, and the colour
    // stays put because no time has passed yet.
    EXPECT_TRUE (display.refresh (hovered, text, 1000.0));
    EXPECT_FALSE (display.refresh (hovered, text, 1000.0));   // already fading there
    EXPECT_EQ (display.getColour(), on);

    display.advance (1125.0);
    // 1125 ms is 125 ms into a fade that started at 1000 ms, so the colour is half-way between the
    // two.
    EXPECT_EQ (display.getColour(), on.interpolatedWith (hovered, 0.5f));
    display.advance (1250.0);
    EXPECT_EQ (display.getColour(), hovered);

    // Leaving half-way back starts from wherever the colour is.
    display.refresh (on, text, 2000.0);
    display.advance (2125.0);
    const auto halfway = display.getColour();
    // Turning back at 2125 ms starts the new fade from the half-way colour. Advancing by zero time
    // therefore leaves that colour unchanged.
    display.refresh (hovered, text, 2125.0);
    display.advance (2125.0);
    EXPECT_EQ (display.getColour(), halfway);
}

TEST (ScFilterDisplay, ATextChangeCrossFadesOldAndNew)
{
    const auto off = scFilterPillColour (false, false);
    ScFilterDisplay display;
    display.reset (off, "SC HPF: OFF");
    EXPECT_FLOAT_EQ (display.textAlpha(), 1.0f);
    EXPECT_FLOAT_EQ (display.previousTextAlpha(), 0.0f);

    // A new text starts fully transparent while the old one is fully opaque. At 125 ms each is at
    // 0.5, and at 250 ms the old text is dropped.
    EXPECT_TRUE (display.refresh (off, "SC HPF: 15hz", 0.0));
    EXPECT_EQ (display.getText(), "SC HPF: 15hz");
    EXPECT_EQ (display.getPreviousText(), "SC HPF: OFF");
    EXPECT_FLOAT_EQ (display.textAlpha(), 0.0f);
    EXPECT_FLOAT_EQ (display.previousTextAlpha(), 1.0f);

    display.advance (125.0);
    EXPECT_FLOAT_EQ (display.textAlpha(), 0.5f);
    EXPECT_FLOAT_EQ (display.previousTextAlpha(), 0.5f);

    display.advance (250.0);
    EXPECT_FLOAT_EQ (display.textAlpha(), 1.0f);
    EXPECT_FLOAT_EQ (display.previousTextAlpha(), 0.0f);
    EXPECT_TRUE (display.getPreviousText().isEmpty());
}
