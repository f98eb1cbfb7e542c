/*
 * Converts between the sidechain filter parameters' indices and hertz, with 0 Hz standing for each
 * filter's off index.
 */
#include "SidechainFilterScale.h"

#include "processor/ParameterIds.h"

#include <juce_core/juce_core.h>

namespace SidechainFilterScale
{
float hpfHzForIndex (int index) noexcept
{
    if (index <= ParameterIds::hpfOffIndex)
        return 0.0f;

    // Index 1 gives 10 Hz; indices above hpfMaxIndex clamp to it.
    return (float) juce::jmin (index, ParameterIds::hpfMaxIndex) + 9.0f;
}

int hpfIndexForHz (float hz) noexcept
{
    if (hz < 10.0f)
        return ParameterIds::hpfOffIndex;

    return juce::jmin (juce::roundToInt (hz) - 9, ParameterIds::hpfMaxIndex);
}

float lpfHzForIndex (int index) noexcept
{
    if (index > ParameterIds::lpfMaxOnIndex)
        return 0.0f;

    return 1000.0f + 100.0f * (float) juce::jmax (index, 0);
}

int lpfIndexForHz (float hz) noexcept
{
    if (hz <= 0.0f)
        return ParameterIds::lpfOffIndex;

    // Example: 12340 Hz gives (12340 - 1000) / 100 = 113.4, which rounds to 113; any result is
    // clamped into the on range.
    return juce::jlimit (0, ParameterIds::lpfMaxOnIndex, juce::roundToInt ((hz - 1000.0f) / 100.0f));
}
} // namespace SidechainFilterScale
