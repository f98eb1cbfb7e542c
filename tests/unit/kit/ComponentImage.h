/*
 * Image helpers for the kit tests. One renders a component, children included, onto a new
 * transparent ARGB image; the others compare two images or check that nothing was drawn.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Renders a component and its children into a transparent ARGB image of its own size.
inline juce::Image renderComponent (juce::Component& component)
{
    // A zero-sized component still gets a 1 by 1 image.
    juce::Image image (juce::Image::ARGB, juce::jmax (1, component.getWidth()),
                       juce::jmax (1, component.getHeight()), true);
    juce::Graphics g (image);
    component.paintEntireComponent (g, true);
    return image;
}

inline bool imagesEqual (const juce::Image& a, const juce::Image& b)
{
    // Images of different sizes are unequal; otherwise every pixel must match exactly.
    if (a.getBounds() != b.getBounds())
        return false;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;

    return true;
}

inline bool imageIsTransparent (const juce::Image& image)
{
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() != 0)
                return false;

    return true;
}
