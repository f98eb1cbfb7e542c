#pragma once

#include <array>
#include <atomic>

namespace KorvaDsp
{
// Where the signal path publishes its meters: peaks and gain reduction in dB, and a counter that
// rises once per processed sub-block.
struct SignalMeters
{
    std::array<std::atomic<float>, 2>& peakLevelDb;
    std::array<std::atomic<float>, 2>& gainReductionDb;
    std::atomic<int>& updateCount;
};
} // namespace KorvaDsp
