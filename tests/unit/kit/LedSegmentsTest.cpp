#include "kit/meters/GRLedBar.h"
#include "kit/meters/LedSegments.h"
#include "kit/meters/PeakLedBar.h"

#include <gtest/gtest.h>

namespace
{
// Eases a fresh column until it settles; the levels it settles on.
LedSegments::Levels settledLevels (float valueDb, bool gainReductionMode)
{
    const auto& thresholds = gainReductionMode ? GRLedBar::segmentThresholds : PeakLedBar::segmentThresholds;
    LedSegments::Levels levels {};

    for (int i = 0; i < 200; ++i)
        updateLedSegments (valueDb, thresholds, levels, gainReductionMode);

    return levels;
}

int countLit (const LedSegments::Levels& levels)
{
    int lit = 0;

    for (auto level : levels)
        lit += level == 1.0f ? 1 : 0;

    return lit;
}
}

TEST (LedSegments, PartialLevel)
{
    struct Case { float fraction, level; };

    const Case cases[] {
        { 0.5f, 0.1f + 0.82f * 0.42f / 0.92f },   // 0.474
        { 0.0f, 0.0f },
        { 0.1f, 0.0f },                            // smoothstep 0.028: below the start
        { 0.2f, 0.1f + 0.82f * (0.104f - 0.08f) / 0.92f },
        { 1.0f, 0.92f },                           // never full
        { 2.0f, 0.92f },
        { -1.0f, 0.0f },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (ledPartialLevel (c.fraction), c.level, 1.0e-5f) << c.fraction;
}

TEST (LedSegments, SettledLevelsForGivenValues)
{
    // Gain reduction -4 dB: -0.5 .. -3 fully, -5 partly (half way from -3), nothing beyond.
    const auto gr = settledLevels (-4.0f, true);
    EXPECT_EQ (countLit (gr), 4);

    for (size_t j = 0; j < 4; ++j)
        EXPECT_EQ (gr[j], 1.0f);

    EXPECT_NEAR (gr[4], 0.474f, 0.001f);

    for (size_t j = 5; j < 10; ++j)
        EXPECT_EQ (gr[j], 0.0f);

    struct Case { float valueDb; bool gainReductionMode; int lit; };
    const Case cases[] {
        { 0.0f, true, 0 }, { -0.5f, true, 1 }, { -20.0f, true, 10 }, { -60.0f, true, 10 },
        { -100.0f, false, 0 }, { -40.0f, false, 1 }, { -12.0f, false, 6 }, { 3.0f, false, 10 }, { -0.5f, false, 10 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (countLit (settledLevels (c.valueDb, c.gainReductionMode)), c.lit) << c.valueDb;
}

TEST (LedSegments, EasesUpQuicklyAndDownSlowlyThenSettles)
{
    LedSegments::Levels levels {};
    const auto& thresholds = GRLedBar::segmentThresholds;

    // Rising at 0.45 of the distance a tick reaches full after 11 ticks.
    int ticks = 0;

    while (levels[0] != 1.0f && ticks < 100)
    {
        updateLedSegments (-0.5f, thresholds, levels, true);
        ++ticks;
    }

    EXPECT_EQ (ticks, 11);
    EXPECT_EQ (levels[1], 0.0f);

    // Falling at 0.15 a tick goes out after 39 ticks.
    ticks = 0;

    while (levels[0] != 0.0f && ticks < 100)
    {
        updateLedSegments (0.0f, thresholds, levels, true);
        ++ticks;
    }

    EXPECT_EQ (ticks, 39);
    EXPECT_FALSE (updateLedSegments (0.0f, thresholds, levels, true));

    // A first tick towards a lit segment is a visible change.
    EXPECT_TRUE (updateLedSegments (-0.5f, thresholds, levels, true));
}
