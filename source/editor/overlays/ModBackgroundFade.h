#pragma once

#include <juce_core/juce_core.h>

// The opacity of the Vintage Mode background, 0..1, and its 250 ms smoothstep fades. Time is
// passed in (milliseconds from juce::Time::getMillisecondCounter) so the layer's timer and the
// tests drive it alike.
class ModBackgroundFade
{
public:
    static constexpr juce::uint32 durationMs = 250;

    float getLevel() const noexcept    { return level; }
    bool isFading() const noexcept     { return fading; }

    // Sets the level at once, clamped to 0..1, and stops any fade.
    void setLevel (float newLevel) noexcept;

    // Starts a fade to 1 (on) or 0 (off) from the current level. A call while a fade runs always
    // restarts toward the new target, so on, off and on again in quick succession ends on. Only
    // when no fade runs and the level already equals the target is it a no-op (returns false).
    bool fadeTo (bool on, juce::uint32 nowMs) noexcept;

    // Moves the level along the running fade; returns true while the fade still runs.
    bool advance (juce::uint32 nowMs) noexcept;

private:
    float level = 0.0f;
    float startLevel = 0.0f;
    float targetLevel = 0.0f;
    juce::uint32 startMs = 0;
    bool fading = false;
};
