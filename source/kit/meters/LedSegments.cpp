/*
 * Turns a dB value into eased brightness levels for one column of ten segments, with a smoothstep
 * curve shaping partly lit ones.
 */
#include "LedSegments.h"

#include <juce_core/juce_core.h>

namespace
{
float smoothStep01 (float x) noexcept
{
    x = juce::jlimit (0.0f, 1.0f, x);
    return x * x * (3.0f - 2.0f * x);
}

// A segment lights fully past its threshold; between the previous threshold and its own it glows
// by the smoothstepped fraction. Example with -0.5 and -1 dB: -0.75 dB lights segment 1 at about
// 0.47.
float targetLevel (float x, const LedSegments::Thresholds& t, size_t j, bool gainReductionMode) noexcept
{
    if (gainReductionMode)
    {
        if (x <= t[j])
            return 1.0f;

        if (j >= 1 && t[j - 1] > x && x > t[j])
            return ledPartialLevel ((t[j - 1] - x) / juce::jmax (t[j - 1] - t[j], 0.001f));

        return 0.0f;
    }

    if (x >= t[j])
        return 1.0f;

    if (j >= 1 && t[j - 1] < x && x < t[j])
        return ledPartialLevel ((x - t[j - 1]) / juce::jmax (t[j] - t[j - 1], 0.001f));

    return 0.0f;
}
}

float ledPartialLevel (float fraction) noexcept
{
    const float s = smoothStep01 (fraction);

    if (s < 0.08f)
        return 0.0f;

    // At s = 1 this gives exactly 0.92.
    return juce::jmin (0.1f + 0.82f * (s - 0.08f) / 0.92f, 0.92f);
}

bool updateLedSegments (float valueDb, const LedSegments::Thresholds& thresholds, LedSegments::Levels& levels,
                        bool gainReductionMode) noexcept
{
    bool changed = false;

    for (size_t j = 0; j < levels.size(); ++j)
    {
        const float target = targetLevel (valueDb, thresholds, j, gainReductionMode);
        const float old = levels[j];
        // Segments light up quickly and fade slowly.
        float eased = old + (target - old) * (target > old ? 0.45f : 0.15f);

        // Snapping near values ends the easing exactly on the target instead of creeping towards
        // it.
        if (std::abs (eased - target) < 0.002f)
            eased = target;

        levels[j] = juce::jlimit (0.0f, 1.0f, eased);
        changed = changed || std::abs (levels[j] - old) > 0.003f;
    }

    return changed;
}
