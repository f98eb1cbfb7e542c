#pragma once

#include <juce_core/juce_core.h>

#include <algorithm>

// The sidechain filters store an index, not a frequency. "HPF_SC": index 0 is off and i (1..241) is
// i + 9 Hz. "LPF_SC": index i (0..190) is 1000 + 100 i Hz and 191 is off. Off reads as 0 Hz here;
// indices beyond the ends count as the nearest end.
namespace SidechainScale
{
inline constexpr int hpfOffIndex = 0;
inline constexpr int hpfMaxIndex = 241;
inline constexpr int lpfMaxOnIndex = 190;
inline constexpr int lpfOffIndex = 191;

inline float hpfHzForIndex (int index) noexcept
{
    return index <= hpfOffIndex ? 0.0f : (float) std::min (index, hpfMaxIndex) + 9.0f;
}

inline float lpfHzForIndex (int index) noexcept
{
    return index > lpfMaxOnIndex ? 0.0f : 1000.0f + 100.0f * (float) std::max (index, 0);
}

// A control's frequency: below 10 Hz is off, above 250 Hz the top index.
inline int hpfIndexForHz (float hz) noexcept
{
    return hz < 10.0f ? hpfOffIndex : std::min (juce::roundToInt (hz) - 9, hpfMaxIndex);
}

// A typed frequency in whole hertz: 9 Hz or less is off.
inline int hpfIndexForWholeHz (int hz) noexcept
{
    return hz > 9 ? std::min (hz - 9, hpfMaxIndex) : hpfOffIndex;
}

// A control's frequency: 0 Hz or less is off, the rest rounds to the nearest step.
inline int lpfIndexForHz (float hz) noexcept
{
    return hz <= 0.0f ? lpfOffIndex : juce::jlimit (0, lpfMaxOnIndex, juce::roundToInt ((hz - 1000.0f) / 100.0f));
}

// A typed frequency in kilohertz, held to 1..20 kHz; never off.
inline int lpfIndexForKiloHertz (float kiloHertz) noexcept
{
    return juce::jlimit (0, lpfMaxOnIndex, juce::roundToInt ((juce::jlimit (1.0f, 20.0f, kiloHertz) - 1.0f) * 10.0f));
}
} // namespace SidechainScale
