#include "ShadowImageCache.h"

#include "StackBlur.h"

#include <map>
#include <tuple>

namespace
{
struct ShadowKey
{
    int width, height;
    int cornerHundredths;  // corner size in whole hundredths of a pixel
    int radius;
    juce::uint32 argb;

    bool operator< (const ShadowKey& other) const noexcept
    {
        return std::tie (width, height, cornerHundredths, radius, argb)
             < std::tie (other.width, other.height, other.cornerHundredths, other.radius, other.argb);
    }
};

// Built on first use, never emptied: every distinct panel size keeps its images.
std::map<ShadowKey, juce::Image>& shadowImageCache()
{
    static std::map<ShadowKey, juce::Image> cache;
    return cache;
}

int marginFor (int radius) noexcept
{
    return juce::jmax (2 * radius + 6, 6);
}
}

const juce::Image& shadowImageFor (int width, int height, float cornerSize, juce::Colour colour, int radius)
{
    width = juce::jmax (1, width);
    height = juce::jmax (1, height);
    radius = juce::jmax (2, radius);

    const ShadowKey key { width, height, juce::roundToInt (cornerSize * 100.0f), radius, colour.getARGB() };
    auto& cache = shadowImageCache();

    if (auto found = cache.find (key); found != cache.end())
        return found->second;

    return cache.emplace (key, makeShadowImage (width, height, cornerSize, colour, radius)).first->second;
}

juce::Image makeShadowImage (int width, int height, float cornerSize, juce::Colour colour, int radius)
{
    const int pad = marginFor (radius);
    juce::Image image (juce::Image::ARGB, width + 2 * pad, height + 2 * pad, true, juce::NativeImageType());

    {
        juce::Graphics g (image);
        g.setColour (colour);
        g.fillRoundedRectangle ((float) pad, (float) pad, (float) width, (float) height, cornerSize);
    }

    if (image.isValid() && image.getWidth() > 0 && image.getHeight() > 0 && radius > 0)
        StackBlur::apply (image, juce::jlimit (2, StackBlur::maxRadius, radius));

    return image;
}

std::size_t shadowImageCacheSize()
{
    return shadowImageCache().size();
}
