/*
 * Paints a translucent rounded panel in layers: the shadow images first, then a vertical gradient
 * fill, a fading top highlight, a fading bottom shade and the outline. All layers lie inside a
 * clip to the panel's shape, which is restored on return.
 */
#include "ShadowedPanel.h"

#include "ShadowImageCache.h"

void drawShadow (juce::Graphics& g, juce::Rectangle<float> bounds, float cornerSize, const ShadowSpec& shadow)
{
    if (shadow.colour.getAlpha() == 0)
        return;

    const int radius = juce::jmax (shadow.radius, 2);
    // Must equal the margin shadowImageFor adds, so that subtracting it places the image's shape
    // exactly at the spread bounds.
    const int pad = 2 * radius + 6;
    // Example: a 200 x 100 panel with spread 8 asks for a 216 x 116 shape; with radius 52 the pad
    // is 110.
    const int width = juce::jmax (1, juce::roundToInt (juce::jmax (0.0f, bounds.getWidth() + 2.0f * shadow.spread)));
    const int height = juce::jmax (1, juce::roundToInt (juce::jmax (0.0f, bounds.getHeight() + 2.0f * shadow.spread)));

    const auto& image = shadowImageFor (width, height, cornerSize, shadow.colour, radius);
    const int x = juce::roundToInt (bounds.getX() - shadow.spread) - pad;
    const int y = juce::roundToInt (bounds.getY() - shadow.spread + shadow.offsetY) - pad;

    if (image.isValid() && ! g.isClipEmpty())
    {
        // The image's alpha carries the shape and strength; the shadow itself is black.
        g.setColour (juce::Colours::black);
        // Passing true fills the image's alpha channel with the current black colour.
        g.drawImageAt (image, x, y, true);
    }
}

void paintShadowedPanel (juce::Graphics& g, juce::Rectangle<float> bounds, const PanelStyle& style)
{
    juce::Path shape;
    shape.addRoundedRectangle (bounds, style.cornerRadius);

    const juce::Graphics::ScopedSaveState savedState (g);
    g.reduceClipRegion (shape);

    drawShadow (g, bounds, style.cornerRadius, style.shadow1);
    drawShadow (g, bounds, style.cornerRadius, style.shadow2);

    const float x = bounds.getX(), y = bounds.getY(), w = bounds.getWidth(), h = bounds.getHeight();
    g.setGradientFill (juce::ColourGradient (style.fillTop, x, y, style.fillBottom, x, y + h, false));
    g.fillRoundedRectangle (bounds, style.cornerRadius);

    // The highlight and shade sit 1.5 px inside the edge, clear of the outline.
    const float ix = x + 1.5f, iy = y + 1.5f;
    const float iw = juce::jmax (w - 3.0f, 0.0f), ih = juce::jmax (h - 3.0f, 0.0f);
    const float cx = ix + iw / 2.0f;

    // The highlight fades from topHighlight to transparent over at most 46% of the height; the
    // shade mirrors it over 52%, darkest at the bottom.
    const float highlightHeight = juce::jmin (ih, 0.46f * h);
    g.setGradientFill (juce::ColourGradient (style.topHighlight, cx, iy,
                                             style.topHighlight.withAlpha ((juce::uint8) 0), cx, iy + highlightHeight, false));
    g.fillRect (juce::Rectangle<float> (ix, iy, iw, highlightHeight));

    const float shadeHeight = juce::jmin (ih, 0.52f * h);
    const float shadeTop = iy + ih - shadeHeight;
    g.setGradientFill (juce::ColourGradient (style.bottomShade.withAlpha ((juce::uint8) 0), cx, shadeTop,
                                             style.bottomShade, cx, shadeTop + shadeHeight, false));
    g.fillRect (juce::Rectangle<float> (ix, shadeTop, iw, shadeHeight));

    g.setColour (style.outline);
    // Inset by half a pixel so that a 1 px stroke stays inside the bounds.
    g.drawRoundedRectangle (x + 0.5f, y + 0.5f, juce::jmax (w - 1.0f, 0.0f), juce::jmax (h - 1.0f, 0.0f),
                            style.cornerRadius, style.outlineThickness);
}
