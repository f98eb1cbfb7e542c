/*
 * Checks that the look-and-feel draws knobs by rotating and scaling its bitmap images, draws the
 * "slider" type as an image thumb, and otherwise draws exactly as JUCE's V4 look-and-feel. Each
 * helper draws into a fresh transparent ARGB image, so a test can compare, pixel by pixel, what
 * the look-and-feel drew with an image it built by hand with the expected transform or rectangle.
 * maxDifference tolerates the small resampling error of a whole-turn rotation. imagesEqual and
 * imageIsTransparent from the kit header demand an exact match or check that something was drawn
 * at all.
 */
#include "kit/ComponentImage.h"
#include "editor/looks/TavQuarlLookAndFeel.h"

#include <gtest/gtest.h>

namespace
{
// The rotary range is 1.5 pi wide and its midpoint is exactly 2 pi. renderKnob and the hand-built
// transforms share it, so position 0 must land on startAngle and position 1 on endAngle.
constexpr float startAngle = 1.25f * juce::MathConstants<float>::pi;
constexpr float endAngle = 2.75f * juce::MathConstants<float>::pi;

juce::Image blank (int width, int height)
{
    // The true argument clears the pixels, so anything a drawing call leaves untouched stays at
    // zero in both images being compared.
    return juce::Image (juce::Image::ARGB, width, height, true);
}

// Largest difference of any channel of any pixel; rotations by a whole turn are not bit-exact.
int maxDifference (const juce::Image& a, const juce::Image& b)
{
    int worst = 0;

    // Only a's size is walked; every caller passes two images of the same size.
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            worst = juce::jmax (worst, std::abs (p.getAlpha() - q.getAlpha()), std::abs (p.getRed() - q.getRed()),
                                std::abs (p.getGreen() - q.getGreen()));
            // juce::jmax takes at most four values, so blue is folded in with a second call.
            worst = juce::jmax (worst, std::abs (p.getBlue() - q.getBlue()));
        }

    return worst;
}

juce::Image renderKnob (TavQuarlLookAndFeel& lnf, juce::Slider& slider, int width, int height, float position)
{
    auto image = blank (width, height);
    juce::Graphics g (image);
    // Draws at the origin over the whole image, so the knob's bounds are exactly the image's
    // bounds.
    lnf.drawRotarySlider (g, 0, 0, width, height, position, startAngle, endAngle, slider);
    return image;
}

juce::Image renderImageWith (const juce::Image& source, int width, int height, const juce::AffineTransform& transform)
{
    auto image = blank (width, height);
    juce::Graphics g (image);
    // The exact-match checks expect the look-and-feel to draw at this same resampling quality.
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    g.drawImageTransformed (source, transform);
    return image;
}

std::unique_ptr<juce::Slider> sliderOfType (const juce::String& knobType)
{
    auto slider = std::make_unique<juce::Slider> (juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox);
    // 64 x 64 matches the size most knob renders use.
    slider->setSize (64, 64);

    // An empty type leaves the property unset, so "" tests a slider that has no knob type at all.
    if (knobType.isNotEmpty())
        slider->getProperties().set (TavQuarlLookAndFeel::knobTypeProperty, knobType);

    return slider;
}
}

// The four image types load at their native sizes; "ratio" has no image and yields an invalid one,
// which the fallback test relies on.
TEST (TavQuarlLookAndFeel, LoadsAllFourImages)
{
    TavQuarlLookAndFeel lnf;
    EXPECT_EQ (lnf.imageFor ("red").getBounds(), juce::Rectangle<int> (256, 256));
    EXPECT_EQ (lnf.imageFor ("orange").getBounds(), juce::Rectangle<int> (128, 128));
    EXPECT_EQ (lnf.imageFor ("black").getBounds(), juce::Rectangle<int> (128, 128));
    EXPECT_EQ (lnf.imageFor ("slider").getBounds(), juce::Rectangle<int> (80, 48));
    EXPECT_FALSE (lnf.imageFor ("ratio").isValid());
}

TEST (TavQuarlLookAndFeel, KnobIsUprightAtTheMiddleAndTurnsToTheRangeEnds)
{
    TavQuarlLookAndFeel lnf;
    auto slider = sliderOfType ("black");
    const auto knob = lnf.imageFor ("black");
    // Moves the centre of a 128 px image (64, 64) to the origin, then scales, rotates and moves it
    // to the target centre; for the 100 x 40 case the scale is 40 / 128 = 0.3125 and the centre is
    // 50, 20.
    auto placed = [] (float angle, float scale, float cx, float cy)
    {
        return juce::AffineTransform::translation (-64.0f, -64.0f).scaled (scale).rotated (angle).translated (cx, cy);
    };

    // The middle of 1.25 pi .. 2.75 pi is a whole turn: the image as drawn, upright. A turn of
    // 2 pi in floats resamples a few levels apart from no turn at all; a quarter turn is far off.
    const auto middle = renderKnob (lnf, *slider, 64, 64, 0.5f);
    // At the midpoint, a scale of 0.5 fits the 128 px image into 64 px, centred at 32, 32, with a
    // tolerance of 4 levels for the whole-turn resampling.
    EXPECT_LE (maxDifference (middle, renderImageWith (knob, 64, 64, placed (0.0f, 0.5f, 32.0f, 32.0f))), 4);
    // A quarter turn must differ by more than 40, which shows that the tolerance above cannot be
    // met by any orientation at all.
    EXPECT_GT (maxDifference (middle, renderImageWith (knob, 64, 64, placed (0.5f * juce::MathConstants<float>::pi,
                                                                             0.5f, 32.0f, 32.0f))), 40);
    // At the range ends the rotation uses the same float angle, so the match must be exact.
    EXPECT_EQ (maxDifference (renderKnob (lnf, *slider, 64, 64, 0.0f),
                              renderImageWith (knob, 64, 64, placed (startAngle, 0.5f, 32.0f, 32.0f))), 0);
    EXPECT_EQ (maxDifference (renderKnob (lnf, *slider, 64, 64, 1.0f),
                              renderImageWith (knob, 64, 64, placed (endAngle, 0.5f, 32.0f, 32.0f))), 0);

    // Bounds that are not square: the smaller ratio, centred.
    EXPECT_EQ (maxDifference (renderKnob (lnf, *slider, 100, 40, 0.0f),
                              renderImageWith (knob, 100, 40, placed (startAngle, 40.0f / 128.0f, 50.0f, 20.0f))), 0);
}

// "" has no property, "ratio" has no image and "Red" differs from "red" only in case; all three
// must fall back to the V4 drawing, so the type lookup is case-sensitive.
TEST (TavQuarlLookAndFeel, UnknownKnobTypeDrawsExactlyAsJuce)
{
    TavQuarlLookAndFeel lnf;
    juce::LookAndFeel_V4 juces;

    for (auto knobType : { "", "ratio", "Red" })
    {
        auto slider = sliderOfType (knobType);
        auto expected = blank (64, 64);
        {
            juce::Graphics g (expected);
            juces.drawRotarySlider (g, 0, 0, 64, 64, 0.3f, startAngle, endAngle, *slider);
        }

        // Guards against a vacuous pass where both images are blank.
        EXPECT_FALSE (imageIsTransparent (expected));
        EXPECT_TRUE (imagesEqual (renderKnob (lnf, *slider, 64, 64, 0.3f), expected)) << knobType;
    }
}

TEST (TavQuarlLookAndFeel, RatioThumbStaysInsideItsBoundsAtBothEnds)
{
    TavQuarlLookAndFeel lnf;
    auto slider = sliderOfType ("slider");
    slider->setSliderStyle (juce::Slider::LinearVertical);
    const auto thumb = lnf.imageFor ("slider");

    // The thumb is 40 x 24 (half the image), centred across the 60 px width.
    struct Case { float sliderPos; float expectedTop; };
    // The thumb's top is sliderPos minus half its 24 px height, clamped into y 10 .. 186 (10 + 200
    // - 24); for example, 110 gives 98, 10 gives -2 and clamps to 10, 210 gives 198 and clamps to
    // 186. The values 0 and 260 lie outside both the range and the bounds and still clamp. Its
    // left edge is 10 + (60 - 40) / 2 = 20.
    const Case cases[] { { 0.0f, 10.0f }, { 10.0f, 10.0f }, { 110.0f, 98.0f }, { 210.0f, 186.0f }, { 260.0f, 186.0f } };

    for (const auto& c : cases)
    {
        auto drawn = blank (80, 220);
        {
            juce::Graphics g (drawn);
            lnf.drawLinearSlider (g, 10, 10, 60, 200, c.sliderPos, 190.0f, 30.0f, juce::Slider::LinearVertical, *slider);
        }

        auto expected = blank (80, 220);
        {
            juce::Graphics g (expected);
            g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
            // stretchToFit scales the 80 x 48 image to exactly 40 x 24.
            g.drawImage (thumb, { 20.0f, c.expectedTop, 40.0f, 24.0f }, juce::RectanglePlacement::stretchToFit);
        }

        EXPECT_TRUE (imagesEqual (drawn, expected)) << c.sliderPos;
    }
}

TEST (TavQuarlLookAndFeel, RotarySliderOfTypeSliderDrawsAsTheVerticalThumb)
{
    TavQuarlLookAndFeel lnf;
    auto slider = sliderOfType ("slider");
    // The radius comes from the thumb image rather than from the slider's size.
    const int t = lnf.getSliderThumbRadius (*slider);
    EXPECT_EQ (t, 20);   // round (max (40, 24) / 2)

    for (float position : { 0.0f, 0.4f, 1.0f })
    {
        // Position 0 maps to the bottom (180) and 1 to the top (20); 0.4 gives 180 + (20 - 180) *
        // 0.4 = 116.
        const float minPos = 200.0f - (float) t, maxPos = (float) t;
        auto linear = blank (60, 200);
        {
            juce::Graphics g (linear);
            lnf.drawLinearSlider (g, 0, 0, 60, 200, minPos + (maxPos - minPos) * position, minPos, maxPos,
                                  juce::Slider::LinearVertical, *slider);
        }

        EXPECT_FALSE (imageIsTransparent (linear));
        // A rotary slider of type "slider" drawn through drawRotarySlider must match this linear
        // drawing pixel for pixel.
        EXPECT_TRUE (imagesEqual (renderKnob (lnf, *slider, 60, 200, position), linear)) << position;
    }
}

TEST (TavQuarlLookAndFeel, ThumbRadiusFallsBackToJuceRule)
{
    TavQuarlLookAndFeel lnf;
    struct Case { juce::Slider::SliderStyle style; int width, height, expected; };
    // Each case is the smaller of 12 and half the slider's cross size, truncated: width 30 gives
    // 15, capped at 12; width 11 gives 5; height 17 gives 8; the rotary case uses width 20 and
    // gives 10.
    const Case cases[] {
        { juce::Slider::LinearVertical, 30, 100, 12 },
        { juce::Slider::LinearVertical, 11, 100, 5 },
        { juce::Slider::LinearHorizontal, 100, 17, 8 },
        { juce::Slider::RotaryVerticalDrag, 20, 64, 10 },
    };

    for (const auto& c : cases)
    {
        // "black" has an image but is not the "slider" type, so the thumb radius and linear
        // drawing must not use any image.
        auto slider = sliderOfType ("black");
        slider->setSliderStyle (c.style);
        slider->setSize (c.width, c.height);
        EXPECT_EQ (lnf.getSliderThumbRadius (*slider), c.expected);
    }
}

TEST (TavQuarlLookAndFeel, OtherLinearSlidersDrawAsJuce)
{
    TavQuarlLookAndFeel lnf;
    juce::LookAndFeel_V4 juces;
    auto slider = sliderOfType ("black");
    slider->setSliderStyle (juce::Slider::LinearHorizontal);
    slider->setSize (120, 30);

    auto ours = blank (120, 30), expected = blank (120, 30);
    {
        juce::Graphics g (ours);
        lnf.drawLinearSlider (g, 0, 0, 120, 30, 50.0f, 0.0f, 120.0f, juce::Slider::LinearHorizontal, *slider);
    }
    {
        juce::Graphics g (expected);
        juces.drawLinearSlider (g, 0, 0, 120, 30, 50.0f, 0.0f, 120.0f, juce::Slider::LinearHorizontal, *slider);
    }

    // Makes sure the V4 drawing is not empty, so the equality means something.
    EXPECT_FALSE (imageIsTransparent (expected));
    EXPECT_TRUE (imagesEqual (ours, expected));
}
