#pragma once

#include "PanelStyle.h"

// Paints one panel into its bounds: shadows, gradient fill, top highlight, bottom shade and
// outline, all clipped to the panel's rounded rectangle (so the shadows show only through the
// translucent fill). Shadow images come from the process-wide cache.
void paintShadowedPanel (juce::Graphics& g, juce::Rectangle<float> bounds, const PanelStyle& style);

// Draws one blurred black shadow of the rounded rectangle; its strength is the colour's alpha.
void drawShadow (juce::Graphics& g, juce::Rectangle<float> bounds, float cornerSize, const ShadowSpec& shadow);
