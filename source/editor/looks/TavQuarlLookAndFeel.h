#pragma once

#include "kit/looks/TavGlobalLNF.h"

#include <map>

// Draws the editor's knobs and its ratio slider from embedded images, chosen by each slider's
// "knob_type" property: a knob image scaled to fit and rotated to the slider's angle, or for
// "slider" only a thumb image that moves vertically. Sliders of any other type are drawn by JUCE.
class TavQuarlLookAndFeel : public TavGlobalLNF
{
public:
    TavQuarlLookAndFeel();

    void drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                           float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle style,
                           juce::Slider& slider) override;
    int getSliderThumbRadius (juce::Slider& slider) override;
    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;

    static const juce::Identifier knobTypeProperty;  // "knob_type"
    static const juce::String sliderKnobType;        // "slider"

    // The image for a knob type; a null image when there is none.
    juce::Image imageFor (const juce::String& knobType) const;

private:
    std::map<juce::String, juce::Image> keyedImages;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TavQuarlLookAndFeel)
};
