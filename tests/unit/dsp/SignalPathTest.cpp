/*
 * Tests the whole processor through ProcessorHarness. The tests check that output is bit-identical
 * however the host cuts the audio into blocks, that channels link or stay separate under dualMono,
 * and that output stays finite across sample rates, block sizes and extreme settings. Further
 * tests check that processBlock makes no heap allocation, and that state recovers from NaN,
 * infinite and overflowing input. Each case builds a fresh harness, sets parameters, prepares,
 * then processes, so no processor state carries from one case to the next.
 */
#include "AllocationCounter.h"
#include "ProcessorHarness.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
// Every stage switched on: Vintage Mode, drive, Detail, Depth, both sidechain filters, the infinite
// ratio, the developer drift saturation and both transformers.
const std::vector<ProcessorHarness::Setting> everythingOn {
    { ParameterIds::vintageMode, 1.0f }, { ParameterIds::drive, 0.7f }, { ParameterIds::detail, 8.0f },
    { ParameterIds::depth, 9.0f }, { ParameterIds::hpfSidechain, 80.0f }, { ParameterIds::lpfSidechain, 60.0f },
    { ParameterIds::ratio, 51.0f }, { ParameterIds::inGain, 12.0f }, { ParameterIds::releaseShape, 0.8f },
    { ParameterIds::release, 150.0f },
};

// A repeatable programme signal: seed 7 makes every call produce the same noise, so runs that must
// match get the same input. Loud and quiet bursts give the detector attacks and releases, and the
// ch phase offset makes the channels differ.
juce::AudioBuffer<float> programme (int numChannels, int numSamples)
{
    juce::Random random (7);
    return Signals::make (numChannels, numSamples, [&] (int ch, int i)
    {
        // Bursts alternate every 3000 samples, e.g. samples 0–2999 at 0.8, 3000–5999 at 0.05, 6000
        // back to 0.8.
        const auto burst = (i / 3000) % 2 == 0 ? 0.8f : 0.05f;
        return burst * (float) std::sin (0.031 * i + ch) + 0.05f * (random.nextFloat() - 0.5f);
    });
}

} // namespace

TEST (BlockPartition, OutputIsIdenticalForAnyHostBlockSize)
{
    // Runs once with defaults (empty list) and once with every stage on.
    for (const auto& settings : { std::vector<ProcessorHarness::Setting> {}, everythingOn })
    {
        const auto input = programme (2, 14400);
        std::vector<juce::AudioBuffer<float>> outputs;

        // 17 and 512 do not divide 14400 (847 blocks of 17 leave 1 sample, 28 blocks of 512 leave
        // 64), so partial last blocks are covered too.
        for (const auto blockSize : { 1, 17, 64, 512 })
        {
            ProcessorHarness h;
            h.set (settings);
            h.processor->setDevV3 (! settings.empty());
            // Every run is prepared with the same maximum block size, so only the host partition
            // differs between runs.
            h.prepare (48000.0, 512);

            // The Detail and Depth ramps start from their old targets; let every ramp settle the same way.
            auto warmUp = juce::AudioBuffer<float> (2, 4096);
            warmUp.clear();
            h.process (warmUp, 4096);

            auto output = copyOf (input);
            h.process (output, blockSize);
            outputs.push_back (std::move (output));
        }

        // ASSERT_EQ compares floats exactly: every partition must match the block-size-1 run bit
        // for bit, and the first mismatch stops the test.
        for (size_t k = 1; k < outputs.size(); ++k)
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < input.getNumSamples(); ++i)
                    ASSERT_EQ (outputs[k].getSample (ch, i), outputs[0].getSample (ch, i))
                        << "partition " << k << " channel " << ch << " sample " << i << (settings.empty() ? " defaults" : " all on");
    }
}

TEST (BlockPartition, LongHostBlocksAreCutIntoSubBlocks)
{
    ProcessorHarness h;
    h.prepare (48000.0, 512);
    const auto before = h.processor->getMeterUpdateCount();

    auto buffer = programme (2, 100000);
    h.process (buffer, 100000);

    // The count of 2 shows updates happen once per internal sub-block, not once per prepared 512
    // samples.
    EXPECT_EQ (h.processor->getMeterUpdateCount() - before, 2);   // 65536 + 34464
    EXPECT_TRUE (Signals::allFinite (buffer));
}

TEST (Channels, IdenticalInputsGiveIdenticalChannels)
{
    for (const auto dualMono : { 0.0f, 1.0f })
    {
        ProcessorHarness h;
        h.set (everythingOn);
        h.set (ParameterIds::dualMono, dualMono);
        h.prepare (48000.0, 256);

        auto buffer = programme (1, 9600);
        // setSize with keepExistingContent keeps channel 0, and copyFrom then overwrites the new
        // channel 1 with it, so both inputs are identical.
        buffer.setSize (2, 9600, true);
        buffer.copyFrom (1, 0, buffer, 0, 0, 9600);
        h.process (buffer, 256);

        for (int i = 0; i < buffer.getNumSamples(); ++i)
            ASSERT_EQ (buffer.getSample (0, i), buffer.getSample (1, i)) << i;
    }
}

TEST (Channels, DualMonoCompressesEachChannelFromItsOwnDetector)
{
    // Returns each channel's gain reduction after 14400 samples of a loud left and quiet right
    // sine.
    const auto reductions = [] (float dualMono)
    {
        ProcessorHarness h;
        h.set (ParameterIds::dualMono, dualMono);
        h.prepare (48000.0, 480);

        // Loud left, quiet right.
        auto buffer = Signals::make (2, 14400, [] (int ch, int i) { return (ch == 0 ? 0.9f : 0.05f) * (float) std::sin (0.05 * i); });
        h.process (buffer, 480);
        return std::pair { h.processor->getGainReductionDb (0), h.processor->getGainReductionDb (1) };
    };

    const auto [linkedLeft, linkedRight] = reductions (0.0f);
    EXPECT_LT (linkedLeft, -3.0f);
    // When linked, the quiet right channel receives the loud left channel's reduction.
    EXPECT_NEAR (linkedRight, linkedLeft, 0.01f);

    const auto [dualLeft, dualRight] = reductions (1.0f);
    // In dual mono, left keeps about its linked reduction, while right at 0.05 amplitude gets no
    // reduction at all.
    EXPECT_NEAR (dualLeft, linkedLeft, 0.5f);
    EXPECT_EQ (dualRight, 0.0f);
}

TEST (Channels, MonoBufferReportsChannelZeroOnBothMeters)
{
    for (const auto dualMono : { 0.0f, 1.0f })
    {
        ProcessorHarness h;
        h.set (ParameterIds::dualMono, dualMono);
        // The third argument prepares a one-channel bus.
        h.prepare (48000.0, 480, 1);

        auto buffer = Signals::sine (1, 9600, 200.0, 48000.0, 0.9f);
        h.process (buffer, 480);

        EXPECT_LT (h.processor->getGainReductionDb (0), -3.0f);
        // With one channel, meter 1 repeats channel 0's readings in either mode.
        EXPECT_EQ (h.processor->getGainReductionDb (1), h.processor->getGainReductionDb (0));
        EXPECT_EQ (h.processor->getPeakLevelDb (1), h.processor->getPeakLevelDb (0));
    }

    // DualMono has no effect in mono.
    std::vector<juce::AudioBuffer<float>> outputs;
    for (const auto dualMono : { 0.0f, 1.0f })
    {
        ProcessorHarness h;
        h.set (ParameterIds::dualMono, dualMono);
        h.prepare (48000.0, 480, 1);
        auto buffer = Signals::sine (1, 4800, 200.0, 48000.0, 0.9f);
        h.process (buffer, 480);
        outputs.push_back (std::move (buffer));
    }

    for (int i = 0; i < 4800; ++i)
        ASSERT_EQ (outputs[0].getSample (0, i), outputs[1].getSample (0, i)) << i;
}

TEST (SampleRates, OutputStaysFiniteAtEveryRateBlockSizeAndExtreme)
{
    using S = ProcessorHarness::Setting;
    // Index 0 holds the low ends of the ranges, 1 the high ends, 2 everythingOn; e picks setDevV3
    // and the limiter check below.
    const std::vector<std::vector<S>> extremes {
        { { ParameterIds::inGain, -10.0f }, { ParameterIds::outGain, -30.0f }, { ParameterIds::attack, 0.02f },
          { ParameterIds::release, 10.0f }, { ParameterIds::ratio, 3.0f }, { ParameterIds::releaseShape, 0.0f },
          { ParameterIds::vintageMode, 1.0f }, { ParameterIds::hpfSidechain, 241.0f }, { ParameterIds::lpfSidechain, 0.0f },
          { ParameterIds::depth, -24.0f }, { ParameterIds::safeLimiterMode, 0.0f }, { ParameterIds::dualMono, 1.0f } },
        { { ParameterIds::inGain, 60.0f }, { ParameterIds::outGain, 30.0f }, { ParameterIds::attack, 10.0f },
          { ParameterIds::release, 250.0f }, { ParameterIds::ratio, 51.0f }, { ParameterIds::releaseShape, 1.0f },
          { ParameterIds::vintageMode, 1.0f }, { ParameterIds::hpfSidechain, 1.0f }, { ParameterIds::lpfSidechain, 190.0f },
          { ParameterIds::depth, 24.0f }, { ParameterIds::detail, 12.0f }, { ParameterIds::drive, 1.0f },
          { ParameterIds::safeLimiterMode, 2.0f } },
        everythingOn,
    };

    for (const auto rate : { 22050.0, 44100.0, 48000.0, 96000.0, 192000.0, 384000.0 })
    {
        // 8192 exceeds the 6000-sample buffer, so the whole buffer goes in one call, while 1 and 7
        // step state almost sample by sample.
        for (const auto blockSize : { 1, 7, 64, 512, 8192 })
        {
            for (size_t e = 0; e < extremes.size(); ++e)
            {
                ProcessorHarness h;
                h.set (extremes[e]);
                h.processor->setDevV3 (e == 2);
                h.prepare (rate, blockSize);

                // A loud noise burst then a high sine near the top of the band: where unstable filters show.
                juce::Random random (3);
                auto buffer = Signals::make (2, 6000, [&] (int, int i)
                {
                    // Noise spans -1..1 for 3000 samples, then sin(2.9·i): 2.9 rad per sample is
                    // about 0.92 of Nyquist at every rate.
                    return i < 3000 ? 2.0f * (random.nextFloat() - 0.5f) : 0.9f * (float) std::sin (2.9 * i);
                });
                h.process (buffer, blockSize);

                ASSERT_TRUE (Signals::allFinite (buffer)) << rate << " Hz, blocks of " << blockSize << ", extreme " << e;

                // A fully active limiter at full mix holds every sample under its clamp.
                if (e == 1)
                {
                    // getMagnitude with no channel argument takes the largest absolute sample
                    // across all channels.
                    ASSERT_LE (buffer.getMagnitude (0, buffer.getNumSamples()), 0.9996546f) << rate << " " << blockSize;
                }
            }
        }
    }
}

// Below 10 kHz the fixed colour filters sit near or above Nyquist; capped, Vintage Mode still gives
// a steady, lightly coloured tone instead of a filter that blows up and gets cleared block after block.
TEST (SampleRates, VintageModeStaysStableAtLowRates)
{
    for (const auto rate : { 8000.0, 8820.0, 11025.0 })
    {
        ProcessorHarness h;
        // Only these two parameters differ from defaults, so the colour filters are what is
        // exercised.
        h.set ({ { ParameterIds::vintageMode, 1.0f }, { ParameterIds::safeLimiterMode, 0.0f } });
        h.prepare (rate, 512);
        auto buffer = Signals::sine (2, 16384, 440.0, rate, 0.5f);
        h.process (buffer, 512);

        ASSERT_TRUE (Signals::allFinite (buffer)) << rate;
        // Only the second half is checked, after settling. A 0.5 sine has RMS about 0.354, and at
        // 8 kHz a 440 Hz sine of 0.5 steps at most about 0.173 per sample, so a step of 0.5 flags
        // a jump or clearing.
        EXPECT_LT (buffer.getMagnitude (8192, 8192), 0.45f) << rate;
        EXPECT_GT (Signals::rms (buffer, 0, 8192, 8192), 0.2f) << rate;
        EXPECT_LT (Signals::maxStep (buffer, 0, 8192, 8192), 0.5f) << rate;
    }
}

namespace
{
// Hands a pointer to the optimiser as if it were read, so an allocation cannot be removed as unused.
void keep (const void* p) noexcept
{
    // The empty asm takes p as an input and clobbers memory, so the compiler must assume the
    // allocation is read.
    asm volatile ("" : : "g"(p) : "memory");
}
} // namespace

// Each allocation's result escapes, so an optimised build counts the same as a debug build.
TEST (RealTime, AllocationCounterSeesNewAndMalloc)
{
    AllocationCounter::Scope counting;
    juce::HeapBlock<char> block (64);
    keep (block.get());
    auto text = std::make_unique<std::string> (100, 'x');
    keep (text->data());
    auto* raw = std::malloc (32);
    keep (raw);
    std::free (raw);
    // Four expected: the HeapBlock, the string object, its 100-character buffer and the malloc; GE
    // allows extra allocations made by the library.
    EXPECT_GE (AllocationCounter::count(), 4u);
}

TEST (RealTime, ProcessBlockNeverAllocates)
{
    ProcessorHarness h;
    h.prepare (48000.0, 256);
    auto buffer = programme (2, 256);
    juce::MidiBuffer midi;

    // Parameters move between blocks (setting them may allocate on the message side, so it is not counted).
    const std::vector<std::vector<ProcessorHarness::Setting>> moves {
        everythingOn,
        { { ParameterIds::lpfSidechain, 191.0f }, { ParameterIds::hpfSidechain, 0.0f }, { ParameterIds::vintageMode, 0.0f } },
        { { ParameterIds::safeLimiterMode, 2.0f }, { ParameterIds::dualMono, 1.0f }, { ParameterIds::depth, -20.0f } },
        { { ParameterIds::safeLimiterMode, 0.0f }, { ParameterIds::lpfSidechain, 100.0f }, { ParameterIds::drive, 0.1f } },
        { { ParameterIds::bypass, 1.0f }, { ParameterIds::mix, 0.3f }, { ParameterIds::ratio, 6.0f }, { ParameterIds::releaseShape, 0.1f } },
    };

    std::size_t allocations = 0;

    for (int round = 0; round < 40; ++round)
    {
        // The five move sets cycle with round % 5, and setDevV3 follows round % 3, so the 40
        // rounds cover all 15 pairings.
        h.set (moves[(size_t) round % moves.size()]);
        h.processor->setDevV3 (round % 3 == 0);

        // Created after set and destroyed at the end of each round, so each count covers only one
        // processBlock call.
        AllocationCounter::Scope counting;
        // The same 256-sample buffer is processed every round, so each output becomes the next
        // input.
        h.processor->processBlock (buffer, midi);
        allocations += AllocationCounter::count();
    }

    EXPECT_EQ (allocations, 0u);
}

TEST (BadInput, NonFiniteSamplesDoNotPoisonTheState)
{
    ProcessorHarness h;
    h.set (everythingOn);
    h.prepare (48000.0, 512);

    auto clean = programme (2, 512);
    // One clean block first, so the bad samples hit a running state.
    h.process (clean, 512);

    auto bad = programme (2, 512);
    // NaN, +inf and -inf fall on different channels and positions.
    bad.setSample (0, 10, std::numeric_limits<float>::quiet_NaN());
    bad.setSample (1, 20, std::numeric_limits<float>::infinity());
    bad.setSample (0, 30, -std::numeric_limits<float>::infinity());
    h.process (bad, 512);
    EXPECT_TRUE (Signals::allFinite (bad));

    // Huge but finite input overflows inside the path; the next block is clean again.
    h.set (ParameterIds::inGain, 60.0f);
    // 3.0e38 is close to the float maximum; the 60 dB input gain (×1000) pushes it past that into
    // infinity inside the path.
    auto huge = Signals::make (2, 512, [] (int, int) { return 3.0e38f; });
    h.process (huge, 512);
    EXPECT_TRUE (Signals::allFinite (huge));

    // Four further blocks must be finite and non-silent, so the state was restored rather than
    // left muted.
    for (int block = 0; block < 4; ++block)
    {
        auto after = programme (2, 512);
        h.process (after, 512);
        ASSERT_TRUE (Signals::allFinite (after)) << block;
        EXPECT_GT (after.getMagnitude (0, 512), 0.0f);
    }
}
