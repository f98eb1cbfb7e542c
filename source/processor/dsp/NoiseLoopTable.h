#pragma once

#include <cstdint>

inline constexpr int noiseLoopRows = 4;
inline constexpr int noiseLoopLength = 2048;

// Smooth, zero-mean, periodic noise loops with a peak of exactly +1 (read-only data).
extern const float noiseLoopTable[noiseLoopRows][noiseLoopLength];

namespace KorvaDsp
{
// Advances phase by step and reads the row at the phase's top 11 bits, interpolating linearly.
inline float smoothRandom (std::uint32_t& phase, std::uint32_t step, int row) noexcept
{
    phase += step;
    const auto i = (int) (phase >> 21);
    const auto frac = (float) (phase & 0x1FFFFFu) * (1.0f / 2097152.0f);
    const auto* values = noiseLoopTable[row & 3];
    const auto x0 = values[i];
    const auto x1 = values[(i + 1) & (noiseLoopLength - 1)];
    return x0 + (x1 - x0) * frac;
}
} // namespace KorvaDsp
