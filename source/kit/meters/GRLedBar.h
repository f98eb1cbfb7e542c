#pragma once

#include "LedBar.h"

// The gain reduction of channels 0 and 1: amber segments from -0.5 dB at the top to -20 dB at the
// bottom. More reduction shows at once; the display recovers by 0.6 dB per tick.
class GRLedBar : public LedBar
{
public:
    explicit GRLedBar (const MeterSource& meterSource);

    static constexpr LedSegments::Thresholds segmentThresholds { -0.5f, -1.0f, -2.0f, -3.0f, -5.0f,
                                                                -7.0f, -10.0f, -12.0f, -15.0f, -20.0f };
    static std::array<juce::Colour, LedSegments::count> segmentColours();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GRLedBar)
};
