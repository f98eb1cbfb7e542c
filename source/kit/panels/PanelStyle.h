#pragma once

#include "ShadowSpec.h"

// How one dark rounded panel looks: two soft shadows, a vertical gradient fill, a highlight strip
// at the top, a shade strip at the bottom and a thin outline. Painted by paintShadowedPanel.
struct PanelStyle
{
    ShadowSpec shadow1 { juce::Colour (0x00000000), 52, 8.0f, 16.0f };
    ShadowSpec shadow2 { juce::Colour (0x00000000), 28, 2.0f, 3.0f };
    juce::Colour fillTop { 0x00000000 };       // gradient colour at the top edge
    juce::Colour fillBottom { 0x00000000 };    // gradient colour at the bottom edge
    juce::Colour outline { 0x00000000 };
    juce::Colour topHighlight { 0x00000000 };
    juce::Colour bottomShade { 0x00000000 };
    float cornerRadius = 18.0f;                // px, of the panel, its shadows and its outline
    float outlineThickness = 1.0f;             // px
};

// The neutral dark panel.
PanelStyle defaultPanelStyle();

// A panel tinted from a base colour (ARGB).
PanelStyle tintedPanelStyle (juce::Colour base);
