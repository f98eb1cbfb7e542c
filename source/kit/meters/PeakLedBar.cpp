/*
 * Wires a LedBar in peak mode: six light segments from -40 to -12 dB, three orange, and red at
 * -0.5 dB.
 */
#include "PeakLedBar.h"

PeakLedBar::PeakLedBar (const MeterSource& meterSource)
    : LedBar (meterSource, Kind::peak, segmentThresholds, segmentColours())
{
}

std::array<juce::Colour, LedSegments::count> PeakLedBar::segmentColours()
{
    const juce::Colour light (0xFFF1EEE7), hot (0xFFEC6020), clip (0xFFBE1E2D);
    return { light, light, light, light, light, light, hot, hot, hot, clip };
}
