/*
 * Caches blurred rounded-rectangle images in a map held by a JUCE singleton. shadowImageFor clamps
 * its arguments and looks up the key. On a miss it calls makeShadowImage, which fills the shape
 * inside a transparent margin and blurs it. Every image lives until JUCE shuts down.
 */
#include "ShadowImageCache.h"

#include "StackBlur.h"

#include <juce_events/juce_events.h>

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

// Built on first use and kept while JUCE runs: every distinct panel size keeps its images. JUCE
// deletes it when it shuts down, before its leak detectors count the images still alive.
class ShadowImageStore final : private juce::DeletedAtShutdown
{
public:
    ~ShadowImageStore() override   { clearSingletonInstance(); }

    std::map<ShadowKey, juce::Image> images;

    JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL (ShadowImageStore)
};

JUCE_IMPLEMENT_SINGLETON (ShadowImageStore)

int marginFor (int radius) noexcept
{
    // Example: radius 8 gives a 22 px margin; shadowImageFor never passes less than 2, so the
    // margin there is at least 10.
    return juce::jmax (2 * radius + 6, 6);
}
}

const juce::Image& shadowImageFor (int width, int height, float cornerSize, juce::Colour colour, int radius)
{
    width = juce::jmax (1, width);
    height = juce::jmax (1, height);
    radius = juce::jmax (2, radius);

    // Corner sizes within about 0.005 px round to the same hundredths and share an image; 12.001
    // and 12.004 both key as 1200.
    const ShadowKey key { width, height, juce::roundToInt (cornerSize * 100.0f), radius, colour.getARGB() };
    auto& cache = ShadowImageStore::getInstance()->images;

    if (auto found = cache.find (key); found != cache.end())
        return found->second;

    // std::map nodes do not move when others are inserted, so the returned reference stays valid.
    return cache.emplace (key, makeShadowImage (width, height, cornerSize, colour, radius)).first->second;
}

juce::Image makeShadowImage (int width, int height, float cornerSize, juce::Colour colour, int radius)
{
    const int pad = marginFor (radius);
    // Starts fully transparent, so only the filled shape carries alpha into the blur.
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
    auto* store = ShadowImageStore::getInstanceWithoutCreating();
    return store != nullptr ? store->images.size() : 0;
}
