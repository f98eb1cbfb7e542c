#include "ProcessorHarness.h"
#include "SignalPathRunner.h"

#include <gtest/gtest.h>

namespace
{
KorvaDsp::BlockParameters dualMono (void (*adjust) (KorvaDsp::BlockParameters&))
{
    KorvaDsp::BlockParameters p;
    p.dualMono = true;
    adjust (p);
    return p;
}

// Channel 0 carries the same programme in every run; channel 1 one of several others.
juce::AudioBuffer<float> stereo (int numSamples, int channelOneKind)
{
    juce::Random random (channelOneKind + 11);
    return Signals::make (2, numSamples, [&] (int ch, int i)
    {
        if (ch == 0)
            return ((i / 5000) % 2 == 0 ? 0.7f : 0.03f) * (float) std::sin (0.021 * i);

        switch (channelOneKind)
        {
            case 0:  return 0.0f;
            case 1:  return 0.9f * (float) std::sin (0.13 * i);
            default: return 1.5f * (random.nextFloat() - 0.5f);
        }
    });
}
// The first sample at which channel 0 of a and b differ, or -1.
int firstDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    for (int i = 0; i < a.getNumSamples(); ++i)
        if (a.getSample (0, i) != b.getSample (0, i))
            return i;

    return -1;
}
} // namespace

// With DualMono on, each channel is compressed and coloured from its own signal alone: whatever
// channel 1 carries, channel 0 comes out bit for bit the same. Runs past the drift's first redraw.
TEST (Channels, DualMonoChannelZeroIgnoresWhatChannelOneCarries)
{
    const struct
    {
        const char* name;
        KorvaDsp::BlockParameters parameters;
    } cases[] {
        { "plain", dualMono ([] (KorvaDsp::BlockParameters&) {}) },
        { "Vintage", dualMono ([] (KorvaDsp::BlockParameters& p) { p.vintageMode = true; }) },
        { "Detail", dualMono ([] (KorvaDsp::BlockParameters& p) { p.detail = 9.0f; }) },
        { "everything on", dualMono ([] (KorvaDsp::BlockParameters& p)
          {
              p.vintageMode = true;
              p.detail = 8.0f;
              p.drive = 0.7f;
              p.depthDb = 9.0f;
              p.hpfIndex = 80.0f;
              p.lpfIndex = 60.0f;
              p.ratio = 51.0f;
              p.inGainDb = 12.0f;
              p.releaseShape = 0.8f;
              p.releaseMs = 150.0f;
              p.devV3 = true;
              p.limiterMode = 2;
          }) },
    };

    constexpr int length = 3 * 48000;

    for (const auto& c : cases)
    {
        std::vector<juce::AudioBuffer<float>> outputs;

        for (const auto kind : { 0, 1, 2 })
        {
            SignalPathRunner runner (c.parameters);
            auto buffer = stereo (length, kind);
            runner.process (buffer);
            outputs.push_back (std::move (buffer));
        }

        for (size_t k = 1; k < outputs.size(); ++k)
            EXPECT_EQ (firstDifference (outputs[0], outputs[k]), -1) << c.name << ", channel 1 kind " << k;
    }
}

// The drift seed fixes the drift for a whole run, past its first redraw, and different seeds differ.
TEST (Drift, EqualSeedsGiveEqualOutputPastTheFirstRedraw)
{
    const auto run = [] (juce::int64 seed)
    {
        SignalPathRunner runner ({}, 48000.0, 512, 2, seed);
        auto buffer = Signals::sine (2, 4 * 48000, 300.0, 48000.0, 0.5f);
        runner.process (buffer);
        return buffer;
    };

    const auto a = run (5);
    const auto b = run (5);
    const auto c = run (6);
    auto differs = false;

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < a.getNumSamples(); ++i)
        {
            ASSERT_EQ (a.getSample (ch, i), b.getSample (ch, i)) << ch << " " << i;
            differs = differs || a.getSample (ch, i) != c.getSample (ch, i);
        }

    EXPECT_TRUE (differs);
}
