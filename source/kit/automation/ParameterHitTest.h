#pragma once

#include <juce_graphics/juce_graphics.h>

namespace tavAaxAutomation
{
// For a component that holds several parameters in one: it names the parameter under a point
// instead of carrying one index in its properties.
class ParameterHitTest
{
public:
    virtual ~ParameterHitTest() = default;

    // The point is in the component's own coordinates; the result is an index in the
    // processor's parameter list.
    virtual int parameterIndexAt (juce::Point<int> point) = 0;
};
} // namespace tavAaxAutomation
