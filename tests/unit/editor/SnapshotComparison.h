#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdlib>

// Compares a picture of the window with its reference, pixel by pixel, and draws where they
// differ. Both pictures are compared as their PNG files hold them (8 bits a channel, alpha not
// premultiplied), so a reference written from a picture equals that picture exactly.
namespace SnapshotComparison
{
struct Result
{
    bool sameSize = false;
    int differingPixels = 0;         // pixels with a channel further off than the tolerance
    int largestDifference = 0;       // the largest channel difference seen, 0..255
    juce::Image differences;         // the reference in grey, differing pixels in red
};

// A picture as a PNG file gives it back.
inline juce::Image throughPng (const juce::Image& image)
{
    juce::MemoryOutputStream png;
    juce::PNGImageFormat().writeImageToStream (image, png);
    return juce::ImageFileFormat::loadFrom (png.getData(), png.getDataSize());
}

inline int channelDifference (juce::Colour a, juce::Colour b) noexcept
{
    return juce::jmax (std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()),
                       std::abs (a.getBlue() - b.getBlue()), std::abs (a.getAlpha() - b.getAlpha()));
}

inline Result compare (const juce::Image& actual, const juce::Image& reference, int channelTolerance)
{
    Result result;
    result.sameSize = actual.getBounds() == reference.getBounds();

    if (! result.sameSize)
        return result;

    result.differences = juce::Image (juce::Image::RGB, actual.getWidth(), actual.getHeight(), false);

    for (int y = 0; y < actual.getHeight(); ++y)
    {
        for (int x = 0; x < actual.getWidth(); ++x)
        {
            const auto expected = reference.getPixelAt (x, y);
            const auto difference = channelDifference (actual.getPixelAt (x, y), expected);
            result.largestDifference = juce::jmax (result.largestDifference, difference);

            const auto grey = (juce::uint8) (expected.getPerceivedBrightness() * 80.0f);
            auto shown = juce::Colour (grey, grey, grey);

            if (difference > channelTolerance)
            {
                ++result.differingPixels;
                shown = juce::Colour ((juce::uint8) juce::jmax (128, difference), (juce::uint8) 0, (juce::uint8) 0);
            }

            result.differences.setPixelAt (x, y, shown);
        }
    }

    return result;
}
} // namespace SnapshotComparison
