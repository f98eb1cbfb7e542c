/*
 * Wires a LedBar in gain-reduction mode to the amber thresholds, giving every segment the same
 * colour.
 */
#include "GRLedBar.h"

GRLedBar::GRLedBar (const MeterSource& meterSource)
    : LedBar (meterSource, Kind::gainReduction, segmentThresholds, segmentColours())
{
}

std::array<juce::Colour, LedSegments::count> GRLedBar::segmentColours()
{
    std::array<juce::Colour, LedSegments::count> colours;
    colours.fill (juce::Colour (0xFFF5BF4D));
    return colours;
}
