#include "ProcessorHarness.h"

#include <gtest/gtest.h>

namespace
{

// Colour and sidechain filters out of the way, so the detector sees the input level itself.
const std::vector<ProcessorHarness::Setting> plainDetector {
    { ParameterIds::inputTrafo, 0.0f }, { ParameterIds::outputTrafo, 0.0f },
    { ParameterIds::hpfSidechain, 0.0f }, { ParameterIds::lpfSidechain, 191.0f },
};

// A square wave whose magnitude follows level (sample index), so the detector level is exact.
juce::AudioBuffer<float> squareOf (int numSamples, const std::function<float (int)>& level)
{
    return Signals::make (2, numSamples, [&] (int, int i) { return ((i / 24) % 2 == 0 ? 1.0f : -1.0f) * level (i); });
}

// Gain reduction of channel 0 after every sample (one-sample host blocks).
std::vector<float> gainReductionTrace (ProcessorHarness& h, juce::AudioBuffer<float>& input)
{
    std::vector<float> trace;
    juce::MidiBuffer midi;

    for (int i = 0; i < input.getNumSamples(); ++i)
    {
        juce::AudioBuffer<float> one (input.getArrayOfWritePointers(), 2, i, 1);
        h.processor->processBlock (one, midi);
        trace.push_back (h.processor->getGainReductionDb (0));
    }

    return trace;
}
} // namespace

TEST (Compressor, SteadyLevelGetsTheGainComputersReduction)
{
    struct Case { float ratio, amplitude, expectedDb; };
    const auto db = [] (float a) { return 20.0f * std::log10 (a); };
    const Case cases[] {
        { 4.0f, 0.5f, (db (0.5f) + 13.0f) * (1.0f / 4.0f - 1.0f) },
        { 10.0f, 1.0f, 13.0f * (0.1f - 1.0f) },
        { 4.0f, 0.1f, 0.0f },                                          // below the threshold
        { 51.0f, 0.5f, (db (0.5f) + 19.0f) * (1.0f / 66.0f - 1.0f) },  // "ALL": -19 dB at 66:1
    };

    for (const auto& c : cases)
    {
        ProcessorHarness h;
        h.set (plainDetector);
        h.set (ParameterIds::ratio, c.ratio);
        h.prepare (testSampleRate, 480);

        auto signal = squareOf (14400, [&] (int) { return c.amplitude; });
        h.process (signal, 480);

        // Both channels carry the linked gain; drift has not moved in the first 0.8 s.
        EXPECT_NEAR (h.processor->getGainReductionDb (0), c.expectedDb, 0.01f) << c.ratio << ":1 at " << c.amplitude;
        EXPECT_EQ (h.processor->getGainReductionDb (1), h.processor->getGainReductionDb (0));
    }
}

TEST (Compressor, AttackIsFasterThanReleaseAndReleaseFollowsItsControl)
{
    const auto timesFor = [] (float releaseMs)
    {
        ProcessorHarness h;
        h.set (plainDetector);
        h.set ({ { ParameterIds::attack, 5.0f }, { ParameterIds::release, releaseMs } });
        h.prepare (testSampleRate, 1);

        constexpr int up = 4800, down = 14400;
        auto signal = squareOf (down + 48000, [] (int i) { return i >= up && i < down ? 1.0f : 0.1f; });
        const auto trace = gainReductionTrace (h, signal);
        const auto full = trace[down - 1];

        int attack = 0, release = 0;
        while (up + attack < down && trace[(size_t) (up + attack)] > 0.9f * full) ++attack;
        while (down + release < (int) trace.size() && trace[(size_t) (down + release)] < 0.1f * full) ++release;
        EXPECT_LT (down + release, (int) trace.size()) << "no release within a second";
        return std::pair { attack, release };
    };

    const auto [attack50, release50] = timesFor (50.0f);
    const auto [attack200, release200] = timesFor (200.0f);

    EXPECT_LT (attack50, 48 * 10);
    EXPECT_GT (release50, 3 * attack50);
    EXPECT_GT (release200, 2 * release50);
    EXPECT_EQ (attack200, attack50);
}

TEST (Compressor, ReleaseShapeHoldsTheLinkedEnvelopeForItsHoldTime)
{
    struct Case { float releaseMs, shape, devSpeed; int holdSamples; };
    const Case cases[] {
        { 100.0f, 1.0f, 50.0f, 288 },   // 6 ms
        { 100.0f, 0.0f, 0.0f, 576 },    // 12 ms for a negative shape
        { 100.0f, 0.0f, 50.0f, 302 },   // tuning active below 0.5: 12 ms * 0.525
        { 30.0f, 1.0f, 50.0f, 0 },      // no hold for releases of 40 ms or less
        { 100.0f, 0.5f, 50.0f, 0 },     // the centred shape never holds
    };

    for (const auto& c : cases)
    {
        ProcessorHarness h;
        h.set (plainDetector);
        h.set ({ { ParameterIds::release, c.releaseMs }, { ParameterIds::releaseShape, c.shape } });
        h.processor->setDevTuning (c.devSpeed, 50.0f, 50.0f);
        h.prepare (testSampleRate, 1);

        constexpr int drop = 9600;
        auto signal = squareOf (drop + 1000, [] (int i) { return i < drop ? 1.0f : 0.1f; });
        const auto trace = gainReductionTrace (h, signal);

        int held = 0;
        while (drop + held < (int) trace.size() && trace[(size_t) (drop + held)] == trace[drop - 1]) ++held;

        EXPECT_EQ (held, c.holdSamples) << "release " << c.releaseMs << " shape " << c.shape;
    }
}

TEST (Compressor, VintageModeSwitchGlidesTheGain)
{
    ProcessorHarness h;
    h.set (plainDetector);
    h.prepare (testSampleRate, 1);

    auto signal = squareOf (14400, [] (int) { return 1.0f; });
    auto before = gainReductionTrace (h, signal);

    h.set (ParameterIds::vintageMode, 1.0f);
    auto after = gainReductionTrace (h, signal);

    // The gain starts where it was and moves smoothly into the new mode's reduction.
    EXPECT_NEAR (after.front(), before.back(), 0.05f);

    for (size_t i = 1; i < after.size(); ++i)
        ASSERT_LT (std::abs (after[i] - after[i - 1]), 0.05f) << i;
}

TEST (Compressor, DetectorLowPassWaitsThreeMillisecondsThenFadesIn)
{
    // An 8 kHz tone drives the compressor; a 1 kHz detector low-pass takes it away.
    const auto traceFor = [] (bool switchLowPass)
    {
        ProcessorHarness h;
        h.set ({ { ParameterIds::inputTrafo, 0.0f }, { ParameterIds::outputTrafo, 0.0f } });
        h.prepare (testSampleRate, 1);

        auto before = Signals::sine (2, 4800, 8000.0, testSampleRate, 0.9f);
        gainReductionTrace (h, before);

        if (switchLowPass)
            h.set (ParameterIds::lpfSidechain, 0.0f);

        auto after = Signals::sine (2, 9600, 8000.0, testSampleRate, 0.9f);
        return gainReductionTrace (h, after);
    };

    const auto steady = traceFor (false);
    const auto switched = traceFor (true);

    // Nothing changes for 3 ms (144 samples at 48 kHz); then the fade-in starts to show.
    size_t firstDifference = 0;
    while (firstDifference < steady.size() && switched[firstDifference] == steady[firstDifference])
        ++firstDifference;

    EXPECT_GE (firstDifference, 144u);
    EXPECT_LT (firstDifference, 144u + 48u);
    EXPECT_LT (steady.back(), -3.0f);
    EXPECT_GT (switched.back(), -0.5f);
}

TEST (Compressor, LimiterModeSwitchFadesToTheDryInputAndBack)
{
    ProcessorHarness h;
    h.prepare (testSampleRate, 64);

    auto warm = Signals::sine (2, 4800, 200.0, testSampleRate, 0.9f);
    h.process (warm, 64);

    h.set (ParameterIds::safeLimiterMode, 2.0f);
    const auto input = Signals::sine (2, 9600, 200.0, testSampleRate, 0.9f);
    juce::AudioBuffer<float> output;
    output.makeCopyOf (input);
    h.process (output, 64);

    // The wet signal is gone 20 ms in, while the mode changes, and back 40 ms later.
    int dry = 0;
    for (int i = 0; i < 2400; ++i)
        dry += output.getSample (0, i) == input.getSample (0, i) ? 1 : 0;

    EXPECT_GT (dry, 0);
    EXPECT_NE (output.getSample (0, 100), input.getSample (0, 100));
    EXPECT_GT (Signals::rms (input, 0, 7200, 2400) - Signals::rms (output, 0, 7200, 2400), 0.05f);
}
