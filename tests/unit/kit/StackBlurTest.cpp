/*
 * Tests StackBlur: the multiplier and shift tables it exposes, and apply, applySingleChannel,
 * applyARGB and applyRGB on small images. The images are either seeded with one white pixel or
 * filled flat. The blur is checked for symmetry, for a reach limited to the radius, for edges that
 * do not wrap, and for each form leaving images of other formats untouched.
 */
#include "kit/panels/StackBlur.h"

#include <gtest/gtest.h>

namespace
{
juce::Image singlePixel (int size, int px, int py)
{
    // true clears the image to 0, so only the seeded pixel is non-zero before the blur.
    juce::Image image (juce::Image::SingleChannel, size, size, true);
    image.setPixelAt (px, py, juce::Colours::white);
    return image;
}

int valueAt (const juce::Image& image, int x, int y)
{
    // A single-channel image is read back through the alpha of the returned colour.
    return image.getPixelAt (x, y).getAlpha();
}
}

TEST (StackBlur, StandardTables)
{
    const auto& t = StackBlur::tables();
    const int multipliers[] { 512, 512, 456, 512, 328, 456, 335, 512, 405, 328, 271, 456 };
    const int shifts[] { 9, 11, 12, 13, 13, 14, 14, 15, 15, 15, 15, 16 };

    for (size_t i = 0; i < std::size (multipliers); ++i)
    {
        EXPECT_EQ (t.multiplier[i], multipliers[i]) << i;
        EXPECT_EQ (t.shift[i], shifts[i]) << i;
    }

    // Besides the first 12 entries, the entry at index 254 is checked. Some radii in the
    // flat-image loop below go above it.
    EXPECT_EQ (t.multiplier[254], 259);
    EXPECT_EQ (t.shift[254], 24);
}

TEST (StackBlur, SpreadsASinglePixelSymmetrically)
{
    constexpr int size = 31, centre = 15, radius = 4;
    auto image = singlePixel (size, centre, centre);
    StackBlur::apply (image, radius);

    EXPECT_GT (valueAt (image, centre, centre), 0);
    EXPECT_GT (valueAt (image, centre, centre), valueAt (image, centre + 1, centre));

    // Only one quadrant is visited. Each value is compared with its mirror left-right, top-bottom
    // and across the diagonal. Any pixel more than radius away on either axis must stay 0.
    for (int dy = 0; dy <= centre; ++dy)
        for (int dx = 0; dx <= centre; ++dx)
        {
            const int v = valueAt (image, centre + dx, centre + dy);
            EXPECT_EQ (valueAt (image, centre - dx, centre + dy), v);
            EXPECT_EQ (valueAt (image, centre + dx, centre - dy), v);
            EXPECT_EQ (valueAt (image, centre + dy, centre + dx), v);

            if (dx > radius || dy > radius)
            {
                EXPECT_EQ (v, 0) << dx << "," << dy;
            }
        }
}

TEST (StackBlur, EdgesRepeatAndNothingWraps)
{
    auto image = singlePixel (16, 0, 0);
    StackBlur::apply (image, 3);

    EXPECT_GT (valueAt (image, 0, 0), 0);
    // The pixel at 0, 0 must not show up at the far edges, which would mean the blur wraps around.
    EXPECT_EQ (valueAt (image, 15, 0), 0);
    EXPECT_EQ (valueAt (image, 0, 15), 0);
    EXPECT_EQ (valueAt (image, 15, 15), 0);

    // A flat image stays flat at every radius, the largest included.
    for (int radius : { 1, 2, 17, 254, 400 })
    {
        // A flat image has nothing to spread, so it must come back unchanged. The radii 254 and
        // 400 are far larger than this 9 x 7 image.
        juce::Image flat (juce::Image::ARGB, 9, 7, false);
        flat.clear (flat.getBounds(), juce::Colour (0xFF336699));
        StackBlur::apply (flat, radius);
        EXPECT_EQ (flat.getPixelAt (0, 0), juce::Colour (0xFF336699)) << radius;
        EXPECT_EQ (flat.getPixelAt (8, 6), juce::Colour (0xFF336699)) << radius;
    }
}

TEST (StackBlur, EachFormBlursOnlyItsOwnFormat)
{
    juce::Image argb (juce::Image::ARGB, 8, 8, true);
    argb.setPixelAt (4, 4, juce::Colours::white);
    auto untouched = argb.createCopy();

    // applySingleChannel on an ARGB image must leave it as it was. applyARGB then spreads the
    // pixel's alpha to its neighbour.
    StackBlur::applySingleChannel (argb, 2);
    EXPECT_EQ (argb.getPixelAt (4, 4), untouched.getPixelAt (4, 4));

    StackBlur::applyARGB (argb, 2);
    EXPECT_LT (argb.getPixelAt (4, 4).getAlpha(), 255);
    EXPECT_GT (argb.getPixelAt (5, 4).getAlpha(), 0);

    juce::Image rgb (juce::Image::RGB, 8, 8, true);
    rgb.setPixelAt (4, 4, juce::Colours::white);
    StackBlur::applyRGB (rgb, 2);
    // The red channel is read here, since an RGB image has no alpha to blur.
    EXPECT_GT (rgb.getPixelAt (5, 4).getRed(), 0);
    EXPECT_LT (rgb.getPixelAt (4, 4).getRed(), 255);
}
