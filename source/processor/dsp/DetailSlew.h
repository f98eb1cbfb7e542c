#pragma once

#include <juce_core/juce_core.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace KorvaDsp
{
// Slews the Detail boost of channels 0 and 1: a one-pole follower with a rate limit per sample.
class DetailSlew
{
public:
    DetailSlew() = default;

    // sampleRate in Hz: rises at most 24 and falls at most 96 Detail units per second.
    void prepare (double sampleRate) noexcept
    {
        const auto fs = (float) sampleRate;
        riseCoef = std::exp (-1.0f / (0.09f * fs));
        setRateLimits (fs);
        reset();
    }

    void setRateLimits (float sampleRate) noexcept
    {
        maxRise = 24.0f / sampleRate;
        maxFall = 96.0f / sampleRate;
    }

    void setFallCoefficient (float coefficient) noexcept { fallCoef = coefficient; }

    void reset() noexcept { state = {}; }

    // target: Detail boost in dB (0..12).
    float detailSlew (int channel, float target) noexcept
    {
        const auto a = std::clamp (target, 0.0f, 12.0f);

        if (channel > 1 || channel < 0)
            return a;

        const auto b = state[(size_t) channel];
        const auto coefficient = a > b ? riseCoef : fallCoef;
        const auto step = std::clamp ((b - a) * coefficient + a - b, -maxFall, maxRise);
        const auto next = std::clamp (b + step, 0.0f, 12.0f);
        state[(size_t) channel] = next;
        return next;
    }

    float value (int channel) const noexcept { return state[(size_t) channel]; }
    void copyChannel0To1() noexcept { state[1] = state[0]; }

private:
    std::array<float, 2> state {};
    float riseCoef = 0.0f, fallCoef = 0.0f, maxRise = 0.0f, maxFall = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DetailSlew)
};
} // namespace KorvaDsp
