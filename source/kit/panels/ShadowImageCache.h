#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstddef>

// Blurred shadow images of rounded rectangles, kept until JUCE shuts down so that a panel of a
// given size is blurred only once. Message thread only; the map is not locked.

// The cached image for a rounded rectangle of width x height px (each raised to at least 1) with
// the given corner size, colour and blur radius (raised to at least 2), built on a miss. The image
// has a margin of 2 * radius + 6 px on every side. The reference stays valid until JUCE shuts down.
const juce::Image& shadowImageFor (int width, int height, float cornerSize, juce::Colour colour, int radius);

// Builds one shadow image: the rounded rectangle filled in the colour inside its margin, then
// blurred at radius clamp (radius, 2, 254).
juce::Image makeShadowImage (int width, int height, float cornerSize, juce::Colour colour, int radius);

// How many images the cache holds.
std::size_t shadowImageCacheSize();
