#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// Shared helpers of the dialog tests: pumping the message loop for fades, and reading what a
// component paints.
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

inline void pumpFor (int ms)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (ms);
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
