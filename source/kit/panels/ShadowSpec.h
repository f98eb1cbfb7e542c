#pragma once

#include <juce_graphics/juce_graphics.h>

// One soft shadow of a rounded panel. The shadow is drawn in black: its colour's alpha sets the
// shadow's strength, and alpha 0 draws no shadow.
struct ShadowSpec
{
    juce::Colour colour { 0x00000000 };
    int radius = 0;        // blur radius, px (below 2 counts as 2; the blur stops at 254)
    float spread = 0.0f;   // px the shadow shape extends beyond the panel on every side
    float offsetY = 0.0f;  // px the shadow shape is moved down
};
