#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <cstdint>

// The published Stack Blur: an approximation of a Gaussian blur whose cost does not grow with the
// radius. Each channel of the stored (premultiplied) bytes is blurred on its own, first along the
// rows, then along the columns; edges repeat the first and last pixel, nothing wraps round.
namespace StackBlur
{
constexpr int maxRadius = 254;

// Multiplier and shift by radius: (sum * multiplier) >> shift divides by (radius + 1)^2.
struct Tables
{
    std::array<std::uint16_t, maxRadius + 1> multiplier {};
    std::array<std::uint8_t, maxRadius + 1> shift {};
};

const Tables& tables() noexcept;

// Blur in place at radius clamp (radius, 1, 254); does nothing for an invalid image or a radius
// below 1. Each form takes an image of its own pixel format; apply picks the form by the format.
void applySingleChannel (juce::Image& image, int radius);
void applyRGB (juce::Image& image, int radius);
void applyARGB (juce::Image& image, int radius);
void apply (juce::Image& image, int radius);
} // namespace StackBlur
