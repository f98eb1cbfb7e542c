#pragma once

#include "KitTestSupport.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Helpers of the dialog tests: waiting for a fade to reach a state, and reading what a component
// paints itself, without its children.
namespace DialogTestSupport
{
using kitTest::pumpUntil;

// What the component's own paint draws (children excluded), on a transparent image.
inline juce::Image paintOnly (juce::Component& c)
{
    juce::Image image (juce::Image::ARGB, juce::jmax (1, c.getWidth()), juce::jmax (1, c.getHeight()), true);
    juce::Graphics g (image);
    c.paint (g);
    return image;
}
} // namespace DialogTestSupport
