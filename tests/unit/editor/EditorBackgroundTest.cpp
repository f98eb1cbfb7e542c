/*
 * Checks that fallbackBackgroundColour darkens a window colour's red, green and blue channels
 * while passing its alpha through unchanged, and leaves black as black.
 */
#include "editor/overlays/EditorBackground.h"

#include <gtest/gtest.h>

TEST (EditorBackground, FallbackDarkensTheWindowColourAndKeepsAlpha)
{
    EXPECT_EQ (fallbackBackgroundColour (juce::Colour (0xFF323E44)).getARGB(), 0xFF1B2225u);   // 50,62,68 -> 27,34,37
    EXPECT_EQ (fallbackBackgroundColour (juce::Colour (0x80FFFFFF)).getARGB(), 0x808D8D8Du);   // 255 -> 141
    EXPECT_EQ (fallbackBackgroundColour (juce::Colour (0xFF000000)).getARGB(), 0xFF000000u);
}
