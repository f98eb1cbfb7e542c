/*
 * Pins PanelStyle's values: a default-constructed record, defaultPanelStyle, and tintedPanelStyle
 * for a grey base and a translucent red base. Colours are compared as whole ARGB words and the
 * sizes with float equality, so any change to a designed value fails here.
 */
#include "kit/panels/PanelStyle.h"

#include <gtest/gtest.h>

namespace
{
// Checks all four fields of a ShadowSpec, with the colour compared as a whole ARGB word.
void expectShadow (const ShadowSpec& s, juce::uint32 argb, int radius, float spread, float offsetY)
{
    EXPECT_EQ (s.colour.getARGB(), argb);
    EXPECT_EQ (s.radius, radius);
    EXPECT_FLOAT_EQ (s.spread, spread);
    EXPECT_FLOAT_EQ (s.offsetY, offsetY);
}
}

TEST (PanelStyle, NewRecordIsInvisibleWithDesignedShadowShapes)
{
    const PanelStyle style;
    // The bare record has fully transparent colours but shadow shapes of its own; shadow2 here is
    // 28, 2, 3 where defaultPanelStyle uses 32, 4, 5.
    expectShadow (style.shadow1, 0x00000000, 52, 8.0f, 16.0f);
    expectShadow (style.shadow2, 0x00000000, 28, 2.0f, 3.0f);

    for (auto c : { style.fillTop, style.fillBottom, style.outline, style.topHighlight, style.bottomShade })
        EXPECT_EQ (c.getARGB(), 0x00000000u);

    EXPECT_FLOAT_EQ (style.cornerRadius, 18.0f);
    EXPECT_FLOAT_EQ (style.outlineThickness, 1.0f);
}

TEST (PanelStyle, DefaultStyleColours)
{
    const auto style = defaultPanelStyle();
    expectShadow (style.shadow1, 0x7A000000, 52, 8.0f, 16.0f);
    expectShadow (style.shadow2, 0x3B000000, 32, 4.0f, 5.0f);
    EXPECT_EQ (style.fillTop.getARGB(), 0xDE0F0F12u);
    EXPECT_EQ (style.fillBottom.getARGB(), 0xD1030305u);
    EXPECT_EQ (style.outline.getARGB(), 0x33FFFFFFu);
    EXPECT_EQ (style.topHighlight.getARGB(), 0x1AFFFFFFu);
    EXPECT_EQ (style.bottomShade.getARGB(), 0x3D000000u);
    EXPECT_FLOAT_EQ (style.cornerRadius, 18.0f);
    EXPECT_FLOAT_EQ (style.outlineThickness, 1.0f);
}

TEST (PanelStyle, TintedStyleColours)
{
    const auto style = tintedPanelStyle (juce::Colour (0xFF4C4C4C));
    expectShadow (style.shadow1, 0x4C000000, 36, 5.0f, 10.0f);
    expectShadow (style.shadow2, 0x246E6E6E, 24, 2.0f, 2.0f);
    EXPECT_EQ (style.fillTop.getARGB(), 0xE6646464u);
    EXPECT_EQ (style.fillBottom.getARGB(), 0xD63D3D3Du);
    EXPECT_EQ (style.outline.getARGB(), 0x2EFFFFFFu);
    EXPECT_EQ (style.topHighlight.getARGB(), 0x08FFFFFFu);
    EXPECT_EQ (style.bottomShade.getARGB(), 0x2E000000u);
    EXPECT_FLOAT_EQ (style.cornerRadius, 18.0f);

    // Channels are tinted independently, alpha of the base plays no part.
    const auto coloured = tintedPanelStyle (juce::Colour (0x10FF0000));
    // The alpha bytes E6 and D6 are the same as for the opaque grey base, so the base's alpha of
    // 0x10 changes nothing.
    EXPECT_EQ (coloured.fillTop.getARGB(), 0xE6FF2323u);
    EXPECT_EQ (coloured.fillBottom.getARGB(), 0xD6CD0000u);
}
