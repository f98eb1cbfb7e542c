/*
 * Checks SidechainScale's conversions between filter frequencies and the integer indices of the
 * sidechain high-pass and low-pass scales, in both directions and with input past either end.
 */
#include "processor/SidechainScale.h"

#include <gtest/gtest.h>

namespace SidechainScaleTest
{
using namespace SidechainScale;

TEST (SidechainScale, HighPassHertzAndIndexBothWays)
{
    // High-pass index i from 1 up is i + 9 Hz, so 120 Hz gives 111. Anything under 10 Hz, even
    // 9.6, gives index 0, and anything above 250 Hz stays at 241.
    const std::pair<float, int> toIndex[] { { 9.4f, 0 }, { 9.6f, 0 }, { 0.0f, 0 }, { 10.0f, 1 }, { 10.4f, 1 }, { 120.0f, 111 },
                                            { 250.0f, 241 }, { 300.0f, 241 } };
    for (const auto& [hz, index] : toIndex)
        EXPECT_EQ (hpfIndexForHz (hz), index) << hz;

    // Typed whole hertz: anything from 10 Hz is on.
    const std::pair<int, int> wholeToIndex[] { { -20, 0 }, { 9, 0 }, { 10, 1 }, { 120, 111 }, { 250, 241 }, { 4000, 241 } };
    for (const auto& [hz, index] : wholeToIndex)
        EXPECT_EQ (hpfIndexForWholeHz (hz), index) << hz;

    const std::pair<int, float> toHz[] { { 0, 0.0f }, { -4, 0.0f }, { -5, 0.0f }, { 1, 10.0f }, { 111, 120.0f }, { 241, 250.0f },
                                         { 260, 250.0f }, { 300, 250.0f } };
    for (const auto& [index, hz] : toHz)
        EXPECT_EQ (hpfHzForIndex (index), hz) << index;
}

TEST (SidechainScale, LowPassHertzAndIndexBothWays)
{
    // Low-pass index i is 1000 + 100 i Hz up to 190, and 191 is off. So 12300 Hz gives 113, 500 Hz
    // holds at 0, and 0 Hz or less gives off.
    const std::pair<float, int> toIndex[] { { 0.0f, 191 }, { -5.0f, 191 }, { 1000.0f, 0 }, { 500.0f, 0 }, { 12300.0f, 113 },
                                            { 20000.0f, 190 }, { 25000.0f, 190 } };
    for (const auto& [hz, index] : toIndex)
        EXPECT_EQ (lpfIndexForHz (hz), index) << hz;

    // Typed kilohertz is held to the on range.
    const std::pair<float, int> kiloHertzToIndex[] { { 0.0f, 0 }, { 1.0f, 0 }, { 5.0f, 40 }, { 12.3f, 113 }, { 20.0f, 190 }, { 99.0f, 190 } };
    for (const auto& [kiloHertz, index] : kiloHertzToIndex)
        EXPECT_EQ (lpfIndexForKiloHertz (kiloHertz), index) << kiloHertz;

    // Indices from 191 up read back as 0 Hz, or off, and those below 0 as 1000 Hz.
    const std::pair<int, float> toHz[] { { 191, 0.0f }, { 500, 0.0f }, { 0, 1000.0f }, { -1, 1000.0f }, { -3, 1000.0f },
                                         { 113, 12300.0f }, { 190, 20000.0f } };
    for (const auto& [index, hz] : toHz)
        EXPECT_EQ (lpfHzForIndex (index), hz) << index;
}
} // namespace SidechainScaleTest
