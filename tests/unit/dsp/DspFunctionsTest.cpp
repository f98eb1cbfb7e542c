#include "processor/dsp/DetailShape.h"
#include "processor/dsp/DetailSlew.h"
#include "processor/dsp/DspFunctions.h"
#include "processor/dsp/Glide.h"
#include "processor/dsp/NoiseLoopTable.h"
#include "processor/dsp/ReleaseShape.h"

#include <gtest/gtest.h>

#include <cmath>

namespace DspFunctionsTest
{
using namespace KorvaDsp;

TEST (DspFunctions, DecibelsToGainHasASilenceFloor)
{
    EXPECT_EQ (dbToGain (-100.0f), 0.0f);
    EXPECT_EQ (dbToGain (-140.0f), 0.0f);
    EXPECT_NEAR (dbToGain (-99.99f), 1.00115e-5f, 1.0e-9f);
    EXPECT_EQ (dbToGain (0.0f), 1.0f);
    EXPECT_FLOAT_EQ (dbToGain (6.0f), std::pow (10.0f, 0.3f));

    DbGainCache cache;
    EXPECT_FLOAT_EQ (cachedDbToGain (cache, -6.0f), dbToGain (-6.0f));
    EXPECT_EQ (cache.db, -6.0f);
    EXPECT_EQ (cachedDbToGain (cache, -100.0f), 0.0f);
}

TEST (DspFunctions, TableIndicesRoundHalvesToEvenAndClamp)
{
    struct Case { float value, lo, hi; int index; };
    const Case cases[] { { 0.0f, -24.0f, 24.0f, 128 }, { -24.0f, -24.0f, 24.0f, 0 }, { 30.0f, -24.0f, 24.0f, 255 },
                         { 3.0f, 5.0f, 5.0f, 0 }, { 2.5f, 0.0f, 5.0f, 128 }, { 5.0f, 0.0f, 5.0f, 255 },
                         { std::nanf (""), 0.0f, 5.0f, 0 } };

    for (const auto& c : cases)
        EXPECT_EQ (tableIndex255 (c.value, c.lo, c.hi), c.index) << c.value << " in " << c.lo << ".." << c.hi;
}

TEST (DspFunctions, PadeTanhIsOddClampedAndCloseToTanh)
{
    EXPECT_EQ (padeTanh (0.0f), 0.0f);
    EXPECT_EQ (padeTanh (5.0f), padeTanh (2.7f));
    EXPECT_EQ (padeTanh (-5.0f), -padeTanh (2.7f));
    EXPECT_NEAR (padeTanh (2.7f), 0.9997f, 1.0e-4f);

    for (float x = -2.5f; x <= 2.5f; x += 0.25f)
    {
        EXPECT_EQ (padeTanh (-x), -padeTanh (x));
        EXPECT_NEAR (padeTanh (x), std::tanh (x), 0.025f) << x;
    }

    // Small signals pass a neutral transformer with its small-signal slope of 0.93 + 0.07 * 1.7.
    EXPECT_NEAR (transformerSaturate (1.0e-4f, 1.0f) / 1.0e-4f, 1.049f, 1.0e-4f);
    // The soft clip keeps unity slope at its operating point, so amount 1 leaves tiny signals alone.
    EXPECT_NEAR (biasedSoftClip (1.0e-4f, 1.0f, 0.0f, 1.0f), 1.0e-4f, 1.0e-7f);
    EXPECT_EQ (biasedSoftClip (0.7f, 1.0f, 0.1f, 0.0f), 0.7f);
}

TEST (DspFunctions, SoftKneeGainMatchesTheQuadraticKnee)
{
    // Hard knee 4:1, 3 dB over: (3 / 4) - 3 = -2.25 dB.
    EXPECT_NEAR (gainToDb (softKneeGain (-10.0f, -13.0f, 4.0f, 0.0f)), -2.25f, 1.0e-4f);
    // At the upper edge of a 6 dB knee the hard formula holds; at the lower edge the gain is exactly 1.
    EXPECT_NEAR (gainToDb (softKneeGain (-10.0f, -13.0f, 4.0f, 6.0f)), -2.25f, 1.0e-4f);
    EXPECT_EQ (softKneeGain (-16.0f, -13.0f, 4.0f, 6.0f), 1.0f);
    EXPECT_EQ (softKneeGain (-20.0f, -13.0f, 4.0f, 0.0f), 1.0f);
    // Inside the knee: (1/R - 1) (e + h)^2 / (2 W) with e = 0, h = 3, W = 6.
    EXPECT_NEAR (gainToDb (softKneeGain (-13.0f, -13.0f, 4.0f, 6.0f)), -0.75f * 9.0f / 12.0f, 1.0e-4f);
    // The infinity setting's ratio of 66 is nearly a brick wall.
    EXPECT_NEAR (gainToDb (softKneeGain (7.0f, -13.0f, 66.0f, 0.0f)), 20.0f / 66.0f - 20.0f, 1.0e-3f);
}

TEST (DspFunctions, ReleaseShapeRecordsByShape)
{
    const auto centred = releaseShapeCurve (0.5f);
    EXPECT_TRUE (centred.neutral);
    EXPECT_EQ (centred.s, 0.0f);
    EXPECT_EQ (centred.negAmount + centred.pos13 + centred.pos16 + centred.neg13 + centred.neg16, 0.0f);

    const auto positive = releaseShapeCurve (1.0f);
    EXPECT_EQ (positive.s, 1.0f);
    EXPECT_EQ (positive.pos13, 1.0f);
    EXPECT_EQ (positive.pos16, 1.0f);
    EXPECT_EQ (positive.negAmount + positive.neg13 + positive.neg16, 0.0f);

    const auto negative = releaseShapeCurve (0.0f);
    EXPECT_EQ (negative.s, -1.0f);
    EXPECT_EQ (negative.negAmount, 1.0f);
    EXPECT_EQ (negative.neg13, 1.0f);
    EXPECT_EQ (negative.neg16, 1.0f);
    EXPECT_EQ (negative.pos13 + negative.pos16, 0.0f);

    const auto quarter = releaseShapeCurve (0.75f);
    EXPECT_FLOAT_EQ (quarter.pos13, std::pow (0.5f, 1.3f));
    EXPECT_FLOAT_EQ (quarter.pos16, std::pow (0.5f, 1.6f));
}

TEST (DspFunctions, DetailBoostLiftsQuietLevelsOnly)
{
    const auto full = detailCurve (12.0f);
    EXPECT_FLOAT_EQ (full.kneeDb, 12.0f);
    EXPECT_NEAR (full.boostDb, 11.04f, 1.0e-5f);
    EXPECT_EQ (detailCurve (20.0f).amount, 12.0f);
    EXPECT_EQ (detailCurve (-1.0f).amount, 0.0f);

    EXPECT_NEAR (detailBoostDb (false, full, -25.0f, -13.0f, 12.0f), 11.04f, 1.0e-5f);
    EXPECT_EQ (detailBoostDb (false, full, -13.0f, -13.0f, 12.0f), 0.0f);
    EXPECT_EQ (detailBoostDb (false, full, 0.0f, -13.0f, 12.0f), 0.0f);
    EXPECT_EQ (detailBoostDb (false, detailCurve (0.0f), -60.0f, -13.0f, 0.0f), 0.0f);
    // While the ramp moves, the per-sample Detail value sets the shape.
    EXPECT_EQ (detailBoostDb (true, full, -60.0f, -13.0f, 0.0f), 0.0f);
}

TEST (DspFunctions, DetailSlewIsRateLimited)
{
    DetailSlew slew;
    slew.prepare (48000.0);
    slew.setFallCoefficient (0.0f);

    const auto first = slew.detailSlew (0, 12.0f);
    EXPECT_GT (first, 0.0f);
    EXPECT_LE (first, 24.0f / 48000.0f * 1.0001f);

    // Falling is limited to 96 units per second even with an instant coefficient.
    for (int i = 0; i < 3 * 48000; ++i)
        slew.detailSlew (0, 12.0f);
    const auto top = slew.value (0);
    EXPECT_NEAR (top, 12.0f, 5.0e-3f);   // the one-pole step rounds to nothing just short of 12
    EXPECT_NEAR (slew.detailSlew (0, 0.0f), top - 96.0f / 48000.0f, 1.0e-5f);

    // Channels above 1 are not slewed, only clamped.
    EXPECT_EQ (slew.detailSlew (2, 30.0f), 12.0f);
    EXPECT_EQ (slew.detailSlew (2, -3.0f), 0.0f);
}

TEST (DspFunctions, GlideReachesItsInputAfterItsLength)
{
    Glide glide;
    glide.setLength (4);
    EXPECT_EQ (glide.glideToInput (0, 0.3f), 0.3f);

    glide.arm (0, 1.0f);
    EXPECT_FLOAT_EQ (glide.glideToInput (0, 0.2f), 0.2f + 0.75f * 0.8f);
    glide.glideToInput (0, 0.2f);
    glide.glideToInput (0, 0.2f);
    EXPECT_EQ (glide.glideToInput (0, 0.2f), 0.2f);
    EXPECT_EQ (glide.glideToInput (0, 0.5f), 0.5f);
    // The other index is untouched.
    EXPECT_EQ (glide.glideToInput (1, 0.4f), 0.4f);
}

TEST (DspFunctions, NoiseLoopsAreSmoothPeriodicAndScaled)
{
    for (int row = 0; row < noiseLoopRows; ++row)
    {
        const auto* v = noiseLoopTable[row];
        double sum = 0.0, squares = 0.0;
        float lo = 1.0f, hi = -1.0f, step = 0.0f;

        for (int i = 0; i < noiseLoopLength; ++i)
        {
            sum += v[i];
            squares += (double) v[i] * v[i];
            lo = std::min (lo, v[i]);
            hi = std::max (hi, v[i]);
            step = std::max (step, std::abs (v[(i + 1) % noiseLoopLength] - v[i]));
        }

        EXPECT_EQ (hi, 1.0f) << row;
        EXPECT_GE (lo, -0.88f) << row;
        EXPECT_LE (lo, -0.79f) << row;
        EXPECT_NEAR (sum / noiseLoopLength, 0.0, 1.0e-3) << row;
        EXPECT_GE (std::sqrt (squares / noiseLoopLength), 0.39) << row;
        EXPECT_LE (std::sqrt (squares / noiseLoopLength), 0.44) << row;
        EXPECT_LE (step, 0.051f) << row;
    }

    // The smooth random source walks a row by interpolation and wraps its phase.
    std::uint32_t phase = 0;
    EXPECT_EQ (smoothRandom (phase, 1u << 21, 0), noiseLoopTable[0][1]);
    phase = 0xFFFFFFFFu;
    EXPECT_EQ (smoothRandom (phase, 1u, 1), noiseLoopTable[1][0]);
    EXPECT_EQ (phase, 0u);
}
} // namespace DspFunctionsTest
