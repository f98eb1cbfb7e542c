/*
 * Limits a sub-block in place. When the active ramp sits at zero it only advances both ramps and
 * resets the gains. Otherwise each sample's peak sets a gain target: a lower target is taken at
 * once, and the gain recovers towards higher ones by the release coefficient. The limited sample
 * is crossfaded with the input by the active ramp. Gains persist between calls.
 */
#include "SafeLimiter.h"

#include <cmath>

namespace KorvaDsp
{
void SafeLimiter::process (float* const* channels, int numChannels, int n, Ramp& active, Ramp& release,
                           const float* linkValues, bool linkMoving, float link) noexcept
{
    // Current and target both near zero: the limiter is fully out, so it will fade back in from
    // unity gain.
    if (active.getCurrentValue() <= 1.0e-6f && active.getTargetValue() <= 1.0e-6f)
    {
        active.skip (n);
        release.skip (n);
        resetGains();
        return;
    }

    // A steady release coefficient is read once; the skip at the end still advances the ramp by n.
    const auto releaseMoving = release.isSmoothing();
    auto releaseCoef = release.getCurrentValue();

    if (numChannels == 1)
    {
        auto* x = channels[0];

        for (int i = 0; i < n; ++i)
        {
            if (releaseMoving)
                releaseCoef = release.getNextValue();

            // E.g. |x| = 1.2 gives target 0.998849 / 1.2 = 0.8324, below a gain of 1, so it is
            // taken at once.
            gains[0] = nextGain (std::abs (x[i]), gains[0], releaseCoef);
            x[i] += (limited (x[i], gains[0]) - x[i]) * active.getNextValue();
        }
    }
    else
    {
        processStereo (channels[0], channels[1], n, active, release, releaseMoving, linkValues, linkMoving, link);
    }

    if (! releaseMoving)
        release.skip (n);
}

// The gains of channel 0, channel 1 and the linked pair run in lanes 0, 1 and 2; the two channels'
// samples in lanes 0 and 1.
void SafeLimiter::processStereo (float* x0, float* x1, int n, Ramp& active, Ramp& release, bool releaseMoving,
                                 const float* linkValues, bool linkMoving, float link) noexcept
{
    auto releaseCoef = release.getCurrentValue();
    auto g = Lanes::of (gains[0], gains[1], linkedGain);

    for (int i = 0; i < n; ++i)
    {
        if (releaseMoving)
            releaseCoef = release.getNextValue();

        const auto a0 = std::abs (x0[i]);
        const auto a1 = std::abs (x1[i]);
        g = nextGain (Lanes::of (a0, a1, std::max (a0, a1)), g, releaseCoef);

        // A lambda of 1 applies the linked gain (lane 2, spread to all lanes) to both channels; 0
        // applies each channel's own gain.
        const auto lambda = std::clamp (linkMoving ? linkValues[i] : link, 0.0f, 1.0f);
        const auto amount = active.getNextValue();
        const auto x = Lanes::of (x0[i], x1[i]);
        const auto y = lambda * limited (x, g.spread<2>()) + (1.0f - lambda) * limited (x, g);
        const auto out = x + (y - x) * amount;
        x0[i] = out.lane (0);
        x1[i] = out.lane (1);
    }

    // Lanes 0..2 carry over as the next call's starting gains.
    gains = { g.lane (0), g.lane (1) };
    linkedGain = g.lane (2);
}

bool SafeLimiter::isFinite() const noexcept
{
    return std::isfinite (gains[0]) && std::isfinite (gains[1]) && std::isfinite (linkedGain);
}
} // namespace KorvaDsp
