#pragma once

#include "LedBar.h"

// The output peak of channels 0 and 1: light segments from -40 dB at the bottom, orange from
// -10 dB and red at -0.5 dB at the top. Peaks show at once and fall by 1.3125 dB per tick.
class PeakLedBar : public LedBar
{
public:
    explicit PeakLedBar (const MeterSource& meterSource);

    static constexpr LedSegments::Thresholds segmentThresholds { -40.0f, -30.0f, -22.0f, -18.0f, -15.0f,
                                                                -12.0f, -10.0f, -7.0f, -3.0f, -0.5f };
    static std::array<juce::Colour, LedSegments::count> segmentColours();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PeakLedBar)
};
