/*
 * Holds the Vintage background's opacity and moves it along a smoothstep curve. fadeTo records the
 * start level, the target and the start time, and each advance call recomputes the level from the
 * elapsed time. setLevel jumps to a level and cancels any running fade.
 */
#include "ModBackgroundFade.h"

#include "kit/widgets/Smoothstep.h"

void ModBackgroundFade::setLevel (float newLevel) noexcept
{
    level = juce::jlimit (0.0f, 1.0f, newLevel);
    fading = false;
}

bool ModBackgroundFade::fadeTo (bool on, juce::uint32 nowMs) noexcept
{
    const auto target = on ? 1.0f : 0.0f;

    if (! fading && juce::approximatelyEqual (level, target))
        return false;

    // A restart begins from wherever the level is now, so reversing a fade halfway through never
    // jumps.
    startLevel = level;
    targetLevel = target;
    startMs = nowMs;
    fading = true;
    return true;
}

bool ModBackgroundFade::advance (juce::uint32 nowMs) noexcept
{
    if (! fading)
        return false;

    // Unsigned difference: stays right across the counter's wrap.
    const auto t = juce::jlimit (0.0f, 1.0f, (float) (nowMs - startMs) / (float) durationMs);
    // For example, a fade from 0.4 to 0 gives level = 0.4 - 0.4 * s. From 250 ms on, t is clamped
    // to 1.
    const auto s = smoothstep (t);
    level = startLevel + (targetLevel - startLevel) * s;

    if (s >= 1.0f)
    {
        // The level is snapped to the exact target so the fade ends without a float remainder.
        level = targetLevel;
        fading = false;
    }

    return fading;
}
