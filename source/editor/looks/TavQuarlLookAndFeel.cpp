/*
 * Draws knobs and the ratio slider from embedded images picked by each slider's "knob_type"
 * property. Rotary knobs draw their image scaled and rotated to the slider's angle. The "slider"
 * type draws a half-size thumb image that moves vertically, even when the slider's style is
 * rotary. Sliders whose type has no valid image are handed to LookAndFeel_V4.
 */
#include "TavQuarlLookAndFeel.h"

#include <BinaryData.h>

// The property name and the one special type value are shared with the code that tags the sliders.
const juce::Identifier TavQuarlLookAndFeel::knobTypeProperty ("knob_type");
const juce::String TavQuarlLookAndFeel::sliderKnobType ("slider");

namespace
{
juce::String knobTypeOf (const juce::Slider& slider)
{
    // A missing or unknown type finds no entry in the image map, which sends that slider to the
    // JUCE fallback.
    return slider.getProperties() [TavQuarlLookAndFeel::knobTypeProperty].toString();
}
}

TavQuarlLookAndFeel::TavQuarlLookAndFeel()
{
    // An image that cannot be decoded is kept as a null image; its sliders fall back to JUCE's look.
    keyedImages["red"] = juce::ImageCache::getFromMemory (BinaryData::KORVA_KNOB_RED_png,
                                                          BinaryData::KORVA_KNOB_RED_pngSize);
    keyedImages["orange"] = juce::ImageCache::getFromMemory (BinaryData::KORVA_KNOB_ORANGE_png,
                                                             BinaryData::KORVA_KNOB_ORANGE_pngSize);
    keyedImages["black"] = juce::ImageCache::getFromMemory (BinaryData::KORVA_KNOB_BLACK_png,
                                                            BinaryData::KORVA_KNOB_BLACK_pngSize);
    keyedImages[sliderKnobType] = juce::ImageCache::getFromMemory (BinaryData::KORVA_SLIDER_png,
                                                                   BinaryData::KORVA_SLIDER_pngSize);
}

juce::Image TavQuarlLookAndFeel::imageFor (const juce::String& knobType) const
{
    const auto found = keyedImages.find (knobType);
    // The lookup is read-only, so asking for an unknown type never adds an entry to the map.
    return found != keyedImages.end() ? found->second : juce::Image();
}

void TavQuarlLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                            float sliderPosProportional, float rotaryStartAngle,
                                            float rotaryEndAngle, juce::Slider& slider)
{
    const auto knobType = knobTypeOf (slider);
    const auto image = imageFor (knobType);

    // An invalid image draws JUCE's standard rotary knob instead of leaving the space blank.
    if (! image.isValid())
    {
        juce::LookAndFeel_V4::drawRotarySlider (g, x, y, width, height, sliderPosProportional,
                                                rotaryStartAngle, rotaryEndAngle, slider);
        return;
    }

    if (knobType == sliderKnobType)
    {
        // The thumb travel is inset by the thumb radius at both ends, so position 0 is at the
        // bottom and 1 at the top. For example, with y = 0, height 200 and radius 20, the minimum
        // is 180, the maximum is 20, and 0.5 lands at 100.
        const auto thumbRadius = (float) getSliderThumbRadius (slider);
        const float maxPos = (float) y + thumbRadius;
        const float minPos = (float) (y + height) - thumbRadius;
        drawLinearSlider (g, x, y, width, height, minPos + (maxPos - minPos) * sliderPosProportional,
                          minPos, maxPos, juce::Slider::LinearVertical, slider);
        return;
    }

    const auto iw = (float) image.getWidth(), ih = (float) image.getHeight();
    // The smaller ratio keeps the whole image inside the box. A 200 x 200 image in a 100 x 80 box
    // scales by min(0.4, 0.5) = 0.4, to 80 pixels.
    const float scale = juce::jmin ((float) height / ih, (float) width / iw);
    const float angle = rotaryStartAngle + sliderPosProportional * (rotaryEndAngle - rotaryStartAngle);
    // The steps are: centre the image on the origin, scale it, rotate it about its centre, then
    // move it to the centre of the slider's bounds.
    const auto transform = juce::AffineTransform::translation (-iw / 2.0f, -ih / 2.0f)
                               .scaled (scale)
                               .rotated (angle)
                               .translated ((float) x + (float) width / 2.0f, (float) y + (float) height / 2.0f);

    // With an empty clip nothing would show, so the costly high-quality drawing is skipped.
    if (g.isClipEmpty())
        return;

    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    g.drawImageTransformed (image, transform);
}

void TavQuarlLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height,
                                            float sliderPos, float minSliderPos, float maxSliderPos,
                                            juce::Slider::SliderStyle style, juce::Slider& slider)
{
    // Only "slider" sliders get the image thumb; every other type, rotary knobs included, falls
    // back to the JUCE linear drawing.
    if (knobTypeOf (slider) != sliderKnobType)
    {
        juce::LookAndFeel_V4::drawLinearSlider (g, x, y, width, height, sliderPos, minSliderPos,
                                                maxSliderPos, style, slider);
        return;
    }

    const auto image = imageFor (sliderKnobType);

    // An invalid slider image draws nothing here. This differs from the rotary path, which falls
    // back to JUCE.
    if (! image.isValid())
        return;

    // The thumb is the image at half its pixel size; it always moves vertically and has no track.
    const float thumbWidth = (float) image.getWidth() / 2.0f;
    const float thumbHeight = (float) image.getHeight() / 2.0f;
    const float wanted = sliderPos - thumbHeight / 2.0f;
    // The thumb is centred on sliderPos but kept inside the bounds. With y = 0, height 200 and
    // thumb height 40, sliderPos 10 gives top 0 (not -10), and sliderPos 190 gives top 160 (not
    // 170).
    const float top = wanted < (float) y ? (float) y : juce::jmin (wanted, (float) (y + height) - thumbHeight);
    const float left = (float) x + ((float) width - thumbWidth) / 2.0f;

    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    g.drawImage (image, { left, top, thumbWidth, thumbHeight }, juce::RectanglePlacement::stretchToFit);
}

int TavQuarlLookAndFeel::getSliderThumbRadius (juce::Slider& slider)
{
    if (knobTypeOf (slider) == sliderKnobType)
    {
        const auto image = imageFor (sliderKnobType);

        // The radius is half of the larger half-size side, rounded and at least 2. A 40 x 80 image
        // gives max(20, 40) / 2 = 20, which matches the inset that drawRotarySlider uses for the
        // thumb's travel.
        if (image.isValid())
            return juce::jmax (2, (int) std::round (juce::jmax ((float) image.getWidth() / 2.0f,
                                                                (float) image.getHeight() / 2.0f) / 2.0f));
    }

    return juce::LookAndFeel_V4::getSliderThumbRadius (slider);
}
