#include "SafeLimiter.h"

#include <cmath>

namespace KorvaDsp
{
void SafeLimiter::process (float* const* channels, int numChannels, int n, Ramp& active, Ramp& release,
                           const float* linkValues, bool linkMoving, float link) noexcept
{
    if (active.getCurrentValue() <= 1.0e-6f && active.getTargetValue() <= 1.0e-6f)
    {
        active.skip (n);
        release.skip (n);
        resetGains();
        return;
    }

    const auto releaseMoving = release.isSmoothing();
    auto releaseCoef = release.getCurrentValue();

    if (numChannels == 1)
    {
        auto* x = channels[0];

        for (int i = 0; i < n; ++i)
        {
            if (releaseMoving)
                releaseCoef = release.getNextValue();

            gains[0] = nextGain (std::abs (x[i]), gains[0], releaseCoef);
            x[i] += (limited (x[i], gains[0]) - x[i]) * active.getNextValue();
        }
    }
    else
    {
        auto* x0 = channels[0];
        auto* x1 = channels[1];

        for (int i = 0; i < n; ++i)
        {
            if (releaseMoving)
                releaseCoef = release.getNextValue();

            const auto a0 = std::abs (x0[i]);
            const auto a1 = std::abs (x1[i]);
            linkedGain = nextGain (std::max (a0, a1), linkedGain, releaseCoef);
            gains[0] = nextGain (a0, gains[0], releaseCoef);
            gains[1] = nextGain (a1, gains[1], releaseCoef);

            const auto lambda = std::clamp (linkMoving ? linkValues[i] : link, 0.0f, 1.0f);
            const auto amount = active.getNextValue();
            const auto y0 = lambda * limited (x0[i], linkedGain) + (1.0f - lambda) * limited (x0[i], gains[0]);
            const auto y1 = lambda * limited (x1[i], linkedGain) + (1.0f - lambda) * limited (x1[i], gains[1]);
            x0[i] += (y0 - x0[i]) * amount;
            x1[i] += (y1 - x1[i]) * amount;
        }
    }

    if (! releaseMoving)
        release.skip (n);
}

bool SafeLimiter::isFinite() const noexcept
{
    return std::isfinite (gains[0]) && std::isfinite (gains[1]) && std::isfinite (linkedGain);
}
} // namespace KorvaDsp
