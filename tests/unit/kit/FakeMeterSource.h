#pragma once

#include "kit/meters/MeterSource.h"

#include <array>
#include <cstdint>

// Meter values set by the test. While `running`, every read of the counter sees a new sub-block;
// otherwise one comes with each publish.
struct FakeMeterSource : MeterSource
{
    float getGainReductionDb (int channel) const noexcept override  { return gainReduction[channel == 0 ? 0 : 1]; }
    float getPeakLevelDb (int channel) const noexcept override      { return peak[channel == 0 ? 0 : 1]; }
    int getTotalNumInputChannels() const noexcept override          { return channels; }

    int getMeterUpdateCount() const noexcept override
    {
        if (running)
            ++count;

        return count;
    }

    std::uint32_t getMeterUpdateTimeMs() const noexcept override    { return updateTimeMs; }

    void publish (std::uint32_t timeMs) noexcept
    {
        ++count;
        updateTimeMs = timeMs;
    }

    std::array<float, 2> gainReduction { 0.0f, 0.0f };
    std::array<float, 2> peak { -100.0f, -100.0f };
    int channels = 2;
    bool running = true;
    mutable int count = 0;
    std::uint32_t updateTimeMs = 0;
};
