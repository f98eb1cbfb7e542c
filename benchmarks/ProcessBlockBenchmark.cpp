#include "PrepareForPlayback.h"
#include "processor/KorvaAudioProcessor.h"
#include "processor/ParameterIds.h"

#include <benchmark/benchmark.h>
#include <juce_dsp/juce_dsp.h>

#include <cmath>
#include <memory>

// processBlock of the whole signal path at 48 kHz, with JUCE's own compressor on the same buffer as
// a reference that scales with the machine. Reported per sample frame (all channels of one sample).
namespace
{
constexpr double sampleRate = 48000.0;

// A programme-like signal: a 220 Hz tone in bursts, loud enough to be compressed, with some noise.
juce::AudioBuffer<float> programme (int numChannels, int numSamples)
{
    juce::AudioBuffer<float> b (numChannels, numSamples);
    juce::Random random (1);

    for (int ch = 0; ch < numChannels; ++ch)
        for (int i = 0; i < numSamples; ++i)
            b.setSample (ch, i, ((i / 24000) % 2 == 0 ? 0.8f : 0.1f) * std::sin (0.0288f * (float) i + (float) ch)
                                    + 0.01f * (random.nextFloat() - 0.5f));

    return b;
}

// Time per sample frame (printed with the unit "s", e.g. 120ns), and seconds of audio processed per
// second of work, the real-time factor (printed with the rate suffix "/s").
void reportPerFrame (benchmark::State& state, int blockSize)
{
    state.counters["frame"] = benchmark::Counter (blockSize, benchmark::Counter::kIsIterationInvariantRate
                                                                 | benchmark::Counter::kInvert);
    state.counters["realtime"] = benchmark::Counter (blockSize / sampleRate, benchmark::Counter::kIsIterationInvariantRate);
}

// Runs the plug-in over a one-second loop of programme material, one host block per iteration.
template <typename ProcessBlock>
void runBlocks (benchmark::State& state, int numChannels, int blockSize, ProcessBlock&& processBlock)
{
    const auto source = programme (numChannels, (int) sampleRate);
    juce::AudioBuffer<float> block (numChannels, blockSize);
    int position = 0;

    for (auto _ : state)
    {
        for (int ch = 0; ch < numChannels; ++ch)
            block.copyFrom (ch, 0, source, ch, position, blockSize);

        processBlock (block);
        benchmark::DoNotOptimize (block.getReadPointer (0));
        benchmark::ClobberMemory();
        position = (position + blockSize) % (source.getNumSamples() - blockSize);
    }

    reportPerFrame (state, blockSize);
}

void setParameter (KorvaAudioProcessor& p, const char* id, float value)
{
    auto* parameter = p.parameters.getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

// Arguments: channels, block size, everything on (0 or 1).
void processBlockOfKorva (benchmark::State& state)
{
    const auto numChannels = (int) state.range (0);
    const auto blockSize = (int) state.range (1);
    auto processor = std::make_unique<KorvaAudioProcessor>();

    if (state.range (2) != 0)
    {
        // Vintage Mode, drive, Detail, Depth, both sidechain filters and the infinite ratio.
        setParameter (*processor, ParameterIds::vintageMode, 1.0f);
        setParameter (*processor, ParameterIds::drive, 0.6f);
        setParameter (*processor, ParameterIds::detail, 6.0f);
        setParameter (*processor, ParameterIds::depth, 6.0f);
        setParameter (*processor, ParameterIds::hpfSidechain, 80.0f);
        setParameter (*processor, ParameterIds::lpfSidechain, 100.0f);
        setParameter (*processor, ParameterIds::ratio, 51.0f);
    }

    prepareForPlayback (*processor, sampleRate, blockSize, numChannels);

    juce::MidiBuffer midi;
    runBlocks (state, numChannels, blockSize, [&] (juce::AudioBuffer<float>& b) { processor->processBlock (b, midi); });
}

// JUCE's own compressor with settings like the plug-in's defaults.
void processBlockOfJuceCompressor (benchmark::State& state)
{
    const auto numChannels = (int) state.range (0);
    const auto blockSize = (int) state.range (1);

    juce::dsp::Compressor<float> compressor;
    compressor.prepare ({ sampleRate, (juce::uint32) blockSize, (juce::uint32) numChannels });
    compressor.setThreshold (-13.0f);
    compressor.setRatio (4.0f);
    compressor.setAttack (5.0f);
    compressor.setRelease (10.0f);

    runBlocks (state, numChannels, blockSize, [&] (juce::AudioBuffer<float>& b)
    {
        juce::dsp::AudioBlock<float> audio (b);
        compressor.process (juce::dsp::ProcessContextReplacing<float> (audio));
    });
}

void korvaCases (benchmark::internal::Benchmark* b)
{
    b->ArgNames ({ "channels", "block", "all_on" });

    for (const auto everythingOn : { 0, 1 })
        for (const auto channels : { 2, 1 })
            for (const auto block : { 64, 512 })
                b->Args ({ channels, block, everythingOn });
}

void referenceCases (benchmark::internal::Benchmark* b)
{
    b->ArgNames ({ "channels", "block" });

    for (const auto channels : { 2, 1 })
        for (const auto block : { 64, 512 })
            b->Args ({ channels, block });
}
} // namespace

BENCHMARK (processBlockOfKorva)->Apply (korvaCases);
BENCHMARK (processBlockOfJuceCompressor)->Apply (referenceCases);
