#pragma once

#include <juce_core/juce_core.h>

// The interface's easing curve for fades and hover levels: 0 at t = 0, 1 at t = 1, flat at both
// ends. t is clamped to 0..1.
inline float smoothstep (float t) noexcept
{
    t = juce::jlimit (0.0f, 1.0f, t);
    return (3.0f - 2.0f * t) * t * t;
}
