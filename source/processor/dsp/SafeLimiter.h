#pragma once

#include "Lanes.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>

namespace KorvaDsp
{
// Instant-attack peak limiter at -0.01 dB with a hard clamp at -0.003 dB, linked between channels
// 0 and 1 by the stereo link. It crossfades in and out with its active ramp.
class SafeLimiter
{
public:
    static constexpr float ceiling = 0.998849f;       // 10^-0.0005
    static constexpr float outputClamp = 0.9996546f;

    using Ramp = juce::SmoothedValue<float>;

    SafeLimiter() = default;

    void resetGains() noexcept
    {
        gains = { 1.0f, 1.0f };
        linkedGain = 1.0f;
    }

    // channels: the wet signal of channels 0 and (when numChannels > 1) 1, n samples in place.
    // linkValues holds the link per sample when linkMoving, else link is the fixed link value.
    void process (float* const* channels, int numChannels, int n, Ramp& active, Ramp& release,
                  const float* linkValues, bool linkMoving, float link) noexcept;

    bool isFinite() const noexcept;

private:
    static float nextGain (float level, float gain, float releaseCoef) noexcept
    {
        const auto target = level > ceiling ? ceiling / std::max (level, 1.0e-20f) : 1.0f;
        return target < gain ? target : (1.0f - releaseCoef) * target + releaseCoef * gain;
    }

    // nextGain of each lane: every lane's target is computed, and the chosen one kept.
    static Lanes nextGain (Lanes level, Lanes gain, float releaseCoef) noexcept
    {
        const auto ceilingLanes = Lanes::broadcast (ceiling);
        const auto target = select (greaterThan (level, ceilingLanes), ceilingLanes / maxOf (level, Lanes::broadcast (1.0e-20f)),
                                    Lanes::broadcast (1.0f));
        return select (lessThan (target, gain), target, (1.0f - releaseCoef) * target + releaseCoef * gain);
    }

    template <typename V>
    static V limited (V x, V gain) noexcept
    {
        return clampTo (x * gain, -outputClamp, outputClamp);
    }

    void processStereo (float* x0, float* x1, int n, Ramp& active, Ramp& release, bool releaseMoving,
                        const float* linkValues, bool linkMoving, float link) noexcept;

    std::array<float, 2> gains { 1.0f, 1.0f };
    float linkedGain = 1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SafeLimiter)
};
} // namespace KorvaDsp
