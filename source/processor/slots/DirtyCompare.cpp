/*
 * Rounds a parameter's real value the way the editor shows it, so that two normalised values count
 * as equal when they would look the same. parameterValuesMatch converts both values through the
 * parameter's range and compares the rounded results. quantiseForCompare chooses the rounding from
 * the identifier's tracked index: tenths, whole numbers, percentages or hundredths. The sidechain
 * filters are first mapped through SidechainScale to hertz, or to tenths of a kilohertz, so filter
 * positions that show the same compare equal.
 */
#include "DirtyCompare.h"

#include "TrackedParameters.h"
#include "../SidechainScale.h"

#include <cmath>

namespace DirtyCompare
{
namespace
{
// Halves to even: the default rounding mode.
double roundHalfEven (double x) noexcept    { return std::nearbyint (x); }
// Rounds to the nearest 1/steps. With steps 10, the value 2.349 becomes 23.49, rounds to 23 and
// returns 2.3.
double roundToStep (double x, double steps) noexcept { return roundHalfEven (x * steps) / steps; }

// Every ratio from 6.5 up shows as the same "way up" position of the control.
constexpr double highestComparedRatio = 7.0;

// Off compares as -1.
double sidechainHpfHz (double index) noexcept
{
    const auto hz = SidechainScale::hpfHzForIndex ((int) roundHalfEven (index));
    // A non-positive frequency is the off position, so every off index compares equal as -1.
    return hz > 0.0f ? (double) hz : -1.0;
}

// Shown in tenths of a kilohertz; off compares as -1.
double sidechainLpfKHz (double index) noexcept
{
    const auto hz = SidechainScale::lpfHzForIndex ((int) roundHalfEven (index));
    // The frequency is rounded to 0.1 kHz. For example, 12340 Hz becomes 12.34, then 123.4 tenths,
    // which rounds to 123, giving 12.3.
    return hz > 0.0f ? roundToStep ((double) (hz / 1000.0f), 10.0) : -1.0;
}

// The enumerators must follow the order of TrackedParameters::ids, because the switch below is on
// the index that indexOf returns.
enum Tracked
{
    inGain, outGain, attack, release, ratio, drive, detail, depth, releaseShape, mix,
    dualMono, vintageMode, safeLimiterMode, hpfSidechain, lpfSidechain, inputTrafo, outputTrafo
};
} // namespace

double quantiseForCompare (const juce::String& identifier, double x, double rangeEnd) noexcept
{
    switch (TrackedParameters::indexOf (identifier))
    {
        case attack:          return roundToStep (x, 10.0);
        case release:         return roundHalfEven (x);
        // std::round halves away from zero, unlike the other cases. For example, 6.5 gives 7, and
        // so does any ratio of 7 or more, so all of them compare as one position.
        case ratio:           return juce::jlimit (0.0, highestComparedRatio, std::round (x));
        case drive:
        case releaseShape:
        case mix:             return roundHalfEven (100.0 * x);
        // jmax keeps a zero or negative range end from dividing by zero. For example, with a range
        // end of 2, a real value of 0.5 shows as 25.
        case detail:          return roundHalfEven (juce::jlimit (0.0, 100.0, 100.0 * x / juce::jmax (rangeEnd, 1.0e-9)));
        case dualMono:
        case vintageMode:
        case safeLimiterMode:
        case inputTrafo:
        case outputTrafo:     return roundHalfEven (x);
        case hpfSidechain:    return sidechainHpfHz (x);
        case lpfSidechain:    return sidechainLpfKHz (x);
        // The gains, depth and any untracked identifier (index -1) compare to hundredths.
        default:              return roundToStep (x, 100.0);
    }
}

bool parameterValuesMatch (juce::AudioProcessorValueTreeState& state, const juce::String& identifier,
                           float a, float b) noexcept
{
    auto* parameter = state.getParameter (identifier);

    // An identifier the state does not know cannot be converted through a range, so the raw
    // normalised values are compared within a tolerance.
    if (parameter == nullptr)
        return std::abs (a - b) <= 1.0e-6f;

    if (std::isnan (a) || std::isnan (b))
        return false;

    const auto& range = parameter->getNormalisableRange();
    // Rounding happens in displayed units, after conversion from 0..1. Rounding normalised values
    // would treat skewed ranges unevenly.
    const auto qa = quantiseForCompare (identifier, (double) range.convertFrom0to1 (a), (double) range.end);
    const auto qb = quantiseForCompare (identifier, (double) range.convertFrom0to1 (b), (double) range.end);
    return qa == qb;
}
} // namespace DirtyCompare
