#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// Helpers of the dialog tests: waiting for a fade to reach a state, and reading what a component
// paints itself, without its children.
namespace DialogTestSupport
{
// Runs the message loop until the condition holds or the time runs out; returns the condition.
inline bool pumpUntil (const std::function<bool()>& condition, int timeoutMs = 3000)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;

        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    }

    return true;
}

// What the component's own paint draws (children excluded), on a transparent image.
inline juce::Image paintOnly (juce::Component& c)
{
    juce::Image image (juce::Image::ARGB, juce::jmax (1, c.getWidth()), juce::jmax (1, c.getHeight()), true);
    juce::Graphics g (image);
    c.paint (g);
    return image;
}
} // namespace DialogTestSupport
