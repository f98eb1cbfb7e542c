#include "kit/panels/ShadowImageCache.h"
#include "kit/panels/ShadowedPanel.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

TEST (ShadowImageCache, GrowsOncePerNewKeyAndNeverForAnInvisibleShadow)
{
    juce::Image image (juce::Image::ARGB, 300, 200, true);
    juce::Graphics g (image);
    auto style = defaultPanelStyle();
    style.cornerRadius = 12.0f;
    const juce::Rectangle<float> bounds (10.0f, 10.0f, 211.0f, 97.0f);

    const auto before = shadowImageCacheSize();
    paintShadowedPanel (g, bounds, style);
    EXPECT_EQ (shadowImageCacheSize(), before + 2);   // one per shadow
    paintShadowedPanel (g, bounds, style);
    EXPECT_EQ (shadowImageCacheSize(), before + 2);

    // A corner that differs only below a hundredth of a pixel shares the images.
    style.cornerRadius = 12.001f;
    paintShadowedPanel (g, bounds, style);
    EXPECT_EQ (shadowImageCacheSize(), before + 2);

    style.shadow1.colour = juce::Colour (0x00000000);
    style.shadow2.colour = juce::Colour (0x00FFFFFF);
    paintShadowedPanel (g, bounds.withWidth (173.0f), style);
    EXPECT_EQ (shadowImageCacheSize(), before + 2);
}

TEST (ShadowImageCache, SizesAndMargins)
{
    struct Case
    {
        int width, height, radius;
        int expectedWidth, expectedHeight;
    };

    // Margins of 2 * radius + 6 on each side; sizes raised to 1, radii to 2; radii above 254
    // keep their larger margin although the blur stops at 254.
    const Case cases[] {
        { 16, 10, 8, 16 + 44, 10 + 44 },
        { 0, 0, 8, 1 + 44, 1 + 44 },
        { 5, 5, 0, 5 + 20, 5 + 20 },
        { 3, 3, 300, 3 + 1212, 3 + 1212 },
    };

    for (const auto& c : cases)
    {
        const auto& image = shadowImageFor (c.width, c.height, 4.0f, juce::Colours::black, c.radius);
        EXPECT_EQ (image.getWidth(), c.expectedWidth) << c.width << " r " << c.radius;
        EXPECT_EQ (image.getHeight(), c.expectedHeight) << c.height << " r " << c.radius;
    }
}

// JUCE counts the images still alive after it has shut down. The cache lets its images go when
// JUCE shuts down, so a program whose first image was a shadow (this test program running one
// such test alone) ends without a leak report.
TEST (ShadowImageCache, LetsItsImagesGoWhenJuceShutsDown)
{
    const auto program = juce::File::getSpecialLocation (juce::File::currentExecutableFile);
    juce::ChildProcess child;
    ASSERT_TRUE (child.start (juce::StringArray { program.getFullPathName(), "--gtest_filter=ShadowImageCache.SizesAndMargins" }));

    const auto output = child.readAllProcessOutput();
    EXPECT_EQ (child.getExitCode(), 0u) << output;
    EXPECT_TRUE (output.contains ("[  PASSED  ] 1 test")) << output;
    EXPECT_FALSE (output.contains ("Leaked objects")) << output;
}

TEST (ShadowedPanel, ZeroWidthPanelGetsShadowOfItsSpreadPlusMargins)
{
    juce::Image image (juce::Image::ARGB, 100, 100, true);
    juce::Graphics g (image);
    const ShadowSpec shadow { juce::Colour (0x80000000), 10, 3.3f, 0.0f };

    const auto before = shadowImageCacheSize();
    drawShadow (g, { 50.0f, 20.0f, 0.0f, 40.0f }, 6.0f, shadow);
    ASSERT_EQ (shadowImageCacheSize(), before + 1);

    // round (2 * 3.3) = 7 wide, plus 26 on each side: already cached, so no new entry.
    EXPECT_EQ (shadowImageFor (7, 47, 6.0f, shadow.colour, 10).getWidth(), 7 + 52);
    EXPECT_EQ (shadowImageCacheSize(), before + 1);

    // A spread that cannot make up for a negative width gives a 1 px shape.
    drawShadow (g, { 50.0f, 20.0f, 0.0f, 40.0f }, 6.0f, { shadow.colour, 10, -0.2f, 0.0f });
    EXPECT_EQ (shadowImageCacheSize(), before + 2);
    EXPECT_EQ (shadowImageFor (1, 40, 6.0f, shadow.colour, 10).getWidth(), 1 + 52);
    EXPECT_EQ (shadowImageCacheSize(), before + 2);
}

TEST (ShadowedPanel, RendersClippedDarkPanelWithClearCorners)
{
    juce::Image image (juce::Image::ARGB, 240, 160, true);
    {
        juce::Graphics g (image);
        auto style = defaultPanelStyle();
        style.cornerRadius = 12.0f;
        paintShadowedPanel (g, { 20.0f, 20.0f, 200.0f, 120.0f }, style);
    }

    // Nothing outside the panel, shadows included (they lie below and around it).
    for (auto [x, y] : { std::pair { 5, 5 }, { 120, 150 }, { 230, 80 }, { 120, 141 } })
        EXPECT_EQ (image.getPixelAt (x, y).getAlpha(), 0) << x << "," << y;

    // The rounded corners are clear.
    EXPECT_EQ (image.getPixelAt (20, 20).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (219, 139).getAlpha(), 0);

    // Dark and almost opaque inside; the outline is lighter than the fill next to it.
    const auto centre = image.getPixelAt (120, 80);
    EXPECT_GT (centre.getAlpha(), 200);
    EXPECT_LT (centre.getBrightness(), 0.1f);
    EXPECT_GT (image.getPixelAt (20, 80).getBrightness(), image.getPixelAt (24, 80).getBrightness());
}

TEST (ShadowedPanel, ShadowsDarkenTheTranslucentFill)
{
    auto render = [] (bool withShadows)
    {
        juce::Image image (juce::Image::ARGB, 200, 100, true);
        juce::Graphics g (image);
        auto style = defaultPanelStyle();

        if (! withShadows)
            style.shadow1.colour = style.shadow2.colour = juce::Colour (0x00000000);

        paintShadowedPanel (g, { 0.0f, 0.0f, 200.0f, 100.0f }, style);
        return image;
    };

    // Over a transparent image the shadows raise the coverage inside the panel.
    EXPECT_GT (render (true).getPixelAt (100, 50).getAlpha(), render (false).getPixelAt (100, 50).getAlpha());
}
