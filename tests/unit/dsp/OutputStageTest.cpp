/*
 * Drives the whole processor through ProcessorHarness to check its output stage: the dry path
 * under bypass and zero mix, the bypass crossfade, the safe limiter's ceiling and recovery,
 * click-free mode switches, the DC blocker, the transformer voicing, drift between instances and
 * the meters. Each test builds a fresh harness, sets parameters, prepares it at testSampleRate
 * with a block size and processes signals in blocks, some changing parameters between runs.
 * Results are compared against the dry input or against responses computed with JUCE's IIR
 * coefficient classes. The last test reads SaturationStage::Context values directly, without a
 * harness.
 */
#include "ProcessorHarness.h"

#include <gtest/gtest.h>

namespace
{

// A gain of 0.95 gives about -0.45 dB; a gain of 0 gives minus infinity.
float db (float gain) { return 20.0f * std::log10 (gain); }
} // namespace

TEST (OutputMix, BypassAndZeroMixGiveTheDryInputExactly)
{
    // The third case drives every colouring and compression control hard, so zero mix must hide
    // all of them.
    const std::vector<std::vector<ProcessorHarness::Setting>> cases {
        { { ParameterIds::bypass, 1.0f } },
        { { ParameterIds::mix, 0.0f } },
        { { ParameterIds::mix, 0.0f }, { ParameterIds::vintageMode, 1.0f }, { ParameterIds::drive, 1.0f },
          { ParameterIds::inGain, 40.0f }, { ParameterIds::ratio, 51.0f } },
    };

    for (size_t c = 0; c < cases.size(); ++c)
    {
        ProcessorHarness h;
        h.set (cases[c]);
        h.prepare (testSampleRate, 512);

        const auto input = Signals::sine (2, 4800, 440.0, testSampleRate, 0.95f);
        auto output = copyOf (input);
        h.process (output, 512);

        // Exact equality: any residue of the wet path, even a single rounding step, fails here.
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < input.getNumSamples(); ++i)
                ASSERT_EQ (output.getSample (ch, i), input.getSample (ch, i)) << "case " << c << " sample " << i;

        // The meters keep showing the (dry) output.
        EXPECT_NEAR (h.processor->getPeakLevelDb (0), db (0.95f), 0.01f);
        EXPECT_EQ (h.processor->getLatencySamples(), 0);
        EXPECT_EQ (h.processor->getTailLengthSeconds(), 0.0);
    }
}

TEST (OutputMix, BypassCrossfadesToTheDryInputWithin23Ms)
{
    ProcessorHarness h;
    h.prepare (testSampleRate, 64);

    // The processor runs 4800 samples first, so bypass is switched on while the wet path is active
    // rather than from a fresh state.
    auto warm = Signals::sine (2, 4800, 440.0, testSampleRate, 0.9f);
    h.process (warm, 64);

    h.set (ParameterIds::bypass, 1.0f);
    const auto input = Signals::sine (2, 4800, 440.0, testSampleRate, 0.9f);
    auto output = copyOf (input);
    h.process (output, 64);

    // At 48000 Hz the 0.023f window floors to 1104 samples, so exact dry output is required from
    // sample 1105 on; only channel 0 is compared.
    const auto settled = (int) std::floor ((double) 0.023f * testSampleRate) + 1;
    for (int i = settled; i < input.getNumSamples(); ++i)
        ASSERT_EQ (output.getSample (0, i), input.getSample (0, i)) << i;
}

TEST (SafeLimiter, HoldsHotInputUnderItsCeilingInSafeAndAggroAndOffLetsItThrough)
{
    struct Case { float mode; bool limited; };
    // Modes 1 and 2 are Safe and Aggro and 0 is Off; 24 dB of input gain on a full-scale tone
    // pushes far past any ceiling.
    const Case cases[] { { 1.0f, true }, { 2.0f, true }, { 0.0f, false } };

    for (const auto& c : cases)
    {
        ProcessorHarness h;
        h.set ({ { ParameterIds::safeLimiterMode, c.mode }, { ParameterIds::inGain, 24.0f } });
        h.prepare (testSampleRate, 256);

        auto buffer = Signals::sine (2, 9600, 100.0, testSampleRate, 1.0f);
        h.process (buffer, 256);

        const auto peak = buffer.getMagnitude (0, buffer.getNumSamples());

        // getMagnitude spans both channels, so the limited modes must keep every sample at or
        // under the ceiling, while Off must let the hot tone pass above 1.2.
        if (c.limited)
            EXPECT_LE (peak, 0.9996546f) << "mode " << c.mode;
        else
            EXPECT_GT (peak, 1.2f) << "mode " << c.mode;
    }
}

TEST (SafeLimiter, AggroRecoversFasterThanSafe)
{
    const auto recoveredLevel = [] (float mode)
    {
        ProcessorHarness h;
        h.set ({ { ParameterIds::safeLimiterMode, mode }, { ParameterIds::outGain, 12.0f } });
        h.prepare (testSampleRate, 64);

        // A hot spike, then a tone under the ceiling: its level 20 ms later shows how far the limiter has let go.
        auto buffer = Signals::make (2, 4800, [] (int, int i)
        {
            // The first 960 samples, 20 ms at 48 kHz, carry a spike of amplitude 7.2 (0.9 times
            // 8); the rest is a 0.1 tone.
            return i < 960 ? 0.9f * (float) std::sin (0.2 * i) * 8.0f : 0.1f * (float) std::sin (0.2 * i);
        });
        h.process (buffer, 64);
        // The window starts at sample 1920, 960 samples after the spike ends, and spans 480
        // samples.
        return Signals::rms (buffer, 0, 960 + 960, 480);
    };

    EXPECT_GT (recoveredLevel (2.0f), 1.2f * recoveredLevel (1.0f));
}

TEST (ClickFree, SwitchingModesMakesNoStepLargerThanTheSignalsOwn)
{
    using S = ProcessorHarness::Setting;
    const std::vector<std::pair<const char*, std::vector<S>>> switches {
        { "limiter Safe to Aggro", { { ParameterIds::safeLimiterMode, 2.0f } } },
        { "limiter Safe to Off", { { ParameterIds::safeLimiterMode, 0.0f } } },
        { "bypass", { { ParameterIds::bypass, 1.0f } } },
        { "vintage mode", { { ParameterIds::vintageMode, 1.0f } } },
        { "dual mono", { { ParameterIds::dualMono, 1.0f } } },
        { "sidechain filters", { { ParameterIds::lpfSidechain, 20.0f }, { ParameterIds::hpfSidechain, 200.0f } } },
        { "transformers", { { ParameterIds::inputTrafo, 0.0f }, { ParameterIds::outputTrafo, 0.0f } } },
    };

    for (const auto& [name, settings] : switches)
    {
        ProcessorHarness h;
        h.prepare (testSampleRate, 128);

        // A 100 Hz tone with compression going on. The signal's own step is the largest of the dry
        // input's and the settled output's before and after the switch.
        const auto dry = Signals::sine (2, 9600, 100.0, testSampleRate, 0.7f);
        auto before = copyOf (dry);
        h.process (before, 128);

        h.set (settings);
        auto after = copyOf (dry);
        h.process (after, 128);

        // Taking the largest of the three steps lets a switch that raises or lowers the level
        // pass, while a jump caused by the switch itself would exceed all of them.
        const auto ownStep = std::max ({ Signals::maxStep (dry, 0, 0, 9600), Signals::maxStep (before, 0, 4800, 4800),
                                         Signals::maxStep (after, 0, 4800, 4800) });
        // The whole 9600 samples after the switch, including the transition, get 5% headroom over
        // that step.
        EXPECT_LE (Signals::maxStep (after, 0, 0, 9600), 1.05f * ownStep) << name;
    }
}

TEST (DcBlocker, RemovesOffsetAndLeavesMidBandAlone)
{
    ProcessorHarness h;
    h.set ({ { ParameterIds::inputTrafo, 0.0f }, { ParameterIds::outputTrafo, 0.0f } });
    h.prepare (testSampleRate, 512);

    auto offset = Signals::make (2, 24000, [] (int, int i) { return 0.05f + 0.02f * (float) std::sin (0.13 * i); });
    h.process (offset, 512);

    double mean = 0.0;
    // Only the last 4800 samples are averaged, which gives the blocker 19200 samples to settle;
    // the 0.02 tone adds almost nothing to a mean over that span.
    for (int i = 19200; i < 24000; ++i)
        mean += offset.getSample (0, i);
    EXPECT_NEAR (mean / 4800.0, 0.0, 1.0e-4);

    ProcessorHarness tone;
    tone.set ({ { ParameterIds::inputTrafo, 0.0f }, { ParameterIds::outputTrafo, 0.0f } });
    tone.prepare (testSampleRate, 512);
    // At 0.05 amplitude the dry RMS is 0.05 / sqrt 2, about 0.0354, which the ratio below is
    // measured against.
    auto sine = Signals::sine (2, 9600, 1000.0, testSampleRate, 0.05f);
    tone.process (sine, 512);

    // Only the fixed voicing's 10 kHz shelf reaches 1 kHz, by a few hundredths of a dB.
    EXPECT_NEAR (db (Signals::rms (sine, 0, 4800, 4800) / (0.05f / std::sqrt (2.0f))), 0.0f, 0.1f);
}

TEST (Transformers, SmallSignalResponseShowsTheirShelvesAndPeaks)
{
    using Coefficients = juce::dsp::IIR::Coefficients<float>;
    // Gains are given as powers of ten, so 10^0.055 is +1.1 dB and 10^-0.05 is -1 dB; the two
    // peaks and the upper shelf add 2, 1 and 1.5 dB.
    const auto trafo1Low = Coefficients::makeLowShelf (testSampleRate, 60.0f, 0.7f, std::pow (10.0f, 0.055f));
    const auto trafo1High = Coefficients::makeHighShelf (testSampleRate, 10000.0f, 0.7f, std::pow (10.0f, -0.05f));
    const auto trafo2Low = Coefficients::makePeakFilter (testSampleRate, 150.0f, 0.707f, std::pow (10.0f, 0.1f));
    const auto trafo2Mid = Coefficients::makePeakFilter (testSampleRate, 750.0f, 0.5f, std::pow (10.0f, 0.05f));
    const auto trafo2High = Coefficients::makeHighShelf (testSampleRate, 1500.0f, 0.5f, std::pow (10.0f, 0.075f));
    constexpr float inputSlope = 0.93f + 0.07f * 1.7f;   // the input transformer's small-signal gain

    // Both transformers are switched on or off together; the RMS covers the second half, after
    // 9600 samples of settling, at amplitude 0.01 (-40 dBFS).
    const auto level = [] (double hz, float on)
    {
        ProcessorHarness h;
        h.set ({ { ParameterIds::inputTrafo, on }, { ParameterIds::outputTrafo, on } });
        h.prepare (testSampleRate, 512);
        auto sine = Signals::sine (2, 19200, hz, testSampleRate, 0.01f);
        h.process (sine, 512);
        return Signals::rms (sine, 0, 9600, 9600);
    };

    for (const auto hz : { 40.0, 150.0, 750.0, 3000.0, 12000.0 })
    {
        // The expected gain is the 1.049 small-signal slope times each filter's magnitude at hz;
        // the on/off level ratio must match it.
        const auto expected = inputSlope
                            * trafo1Low->getMagnitudeForFrequency (hz, testSampleRate) * trafo1High->getMagnitudeForFrequency (hz, testSampleRate)
                            * trafo2Low->getMagnitudeForFrequency (hz, testSampleRate) * trafo2Mid->getMagnitudeForFrequency (hz, testSampleRate)
                            * trafo2High->getMagnitudeForFrequency (hz, testSampleRate);

        // 0.05 dB covers the RMS window's fraction of a cycle and the saturation at -40 dBFS.
        EXPECT_NEAR (db (level (hz, 1.0f) / level (hz, 0.0f)), db ((float) expected), 0.05f) << hz << " Hz";
    }
}

TEST (Drift, FreshInstancesAgreeUntilTheFirstRedrawAndStayWithinItsRange)
{
    constexpr double rate = 22050.0;
    const auto run = []
    {
        auto h = std::make_unique<ProcessorHarness>();
        h->prepare (rate, 512);
        auto buffer = Signals::sine (2, (int) rate * 8, 300.0, rate, 0.5f);
        h->process (buffer, 512);
        return buffer;
    };

    const auto a = run();
    const auto b = run();
    // 0.75 s at 22050 Hz truncates to 16537 samples, before which the two fresh instances must
    // match exactly.
    const auto first = (int) (0.75 * rate);

    for (int i = 0; i < first; ++i)
        ASSERT_EQ (a.getSample (0, i), b.getSample (0, i)) << i;

    // Each instance's stages drift by at most +-0.01 dB each and its gain reduction by +-0.02 dB.
    auto differs = false;

    // Windows of 2205 samples, 100 ms at this rate, step through the rest of the 8 s run on both
    // channels.
    for (int start = first; start + 2205 <= a.getNumSamples(); start += 2205)
    {
        for (int ch = 0; ch < 2; ++ch)
        {
            const auto difference = db (Signals::rms (a, ch, start, 2205) / Signals::rms (b, ch, start, 2205));
            // Each instance is taken to drift up to 0.06 dB, so two instances may differ by twice
            // that, 0.12 dB.
            EXPECT_LE (std::abs (difference), 2.0f * 0.06f) << start;
            differs = differs || difference != 0.0f;
        }
    }

    // At least one window must differ, so the drift is really active after the first redraw.
    EXPECT_TRUE (differs);
}

TEST (Meters, PeaksGainReductionAndCounterFollowTheSubBlocks)
{
    ProcessorHarness h;
    h.prepare (testSampleRate, 256);
    EXPECT_EQ (h.processor->getPeakLevelDb (0), -100.0f);
    EXPECT_EQ (h.processor->getGainReductionDb (1), 0.0f);

    juce::AudioBuffer<float> silence (2, 1024);
    silence.clear();
    h.process (silence, 256);
    EXPECT_EQ (h.processor->getMeterUpdateCount(), 4);
    EXPECT_EQ (h.processor->getPeakLevelDb (0), -100.0f);
    EXPECT_EQ (h.processor->getPeakLevelDb (1), -100.0f);
    EXPECT_EQ (h.processor->getGainReductionDb (0), 0.0f);

    // Loud left, silent right: each channel meters its own output.
    auto loud = Signals::make (2, 9600, [] (int ch, int i) { return ch == 0 ? 0.9f * (float) std::sin (0.05 * i) : 0.0f; });
    h.process (loud, 256);
    EXPECT_EQ (h.processor->getMeterUpdateCount(), 4 + 38);

    const auto lastBlockPeak = loud.getMagnitude (0, 9600 - 96, 96);
    // The reading must equal the larger magnitude of the last 96 samples and the 160 before them,
    // 256 samples ending at the buffer's end.
    EXPECT_NEAR (h.processor->getPeakLevelDb (0), db (std::max (lastBlockPeak, loud.getMagnitude (0, 9600 - 256, 160))), 1.0e-3f);
    EXPECT_EQ (h.processor->getPeakLevelDb (1), -100.0f);
    EXPECT_LT (h.processor->getGainReductionDb (0), -2.0f);
    EXPECT_GE (h.processor->getGainReductionDb (0), -80.0f);
    // Linked: the silent channel gets the same reduction.
    EXPECT_NEAR (h.processor->getGainReductionDb (1), h.processor->getGainReductionDb (0), 0.05f);
}

TEST (Colour, InputGainSoftensTheSaturation)
{
    // Exact values pin the context's formulas, so any change to them shows up here.
    const auto context = KorvaDsp::SaturationStage::Context::make (40.0f, 0.0f, 1.0f);
    EXPECT_FLOAT_EQ (context.k1, 0.6f);
    EXPECT_FLOAT_EQ (context.k2, 0.7f);
    EXPECT_FLOAT_EQ (context.blend, 0.425f);
    EXPECT_FLOAT_EQ (KorvaDsp::SaturationStage::Context::make (0.0f, 0.25f, 1.0f).driveShape, 0.5f);
    EXPECT_FLOAT_EQ (KorvaDsp::SaturationStage::Context::make (0.0f, 1.0f, 1.0f).driveShape, 1.25f);
}
