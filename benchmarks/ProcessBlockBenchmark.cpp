#include "PrepareForPlayback.h"
#include "processor/KorvaAudioProcessor.h"
#include "processor/ParameterIds.h"

#include <benchmark/benchmark.h>
#include <juce_dsp/juce_dsp.h>

#include <chrono>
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

void setParameter (KorvaAudioProcessor& p, const char* id, float value)
{
    auto* parameter = p.parameters.getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

// Processes one host block per iteration with KORVA and then the same block with JUCE's own
// compressor (settings like the plug-in's defaults), timing each. Interleaved this finely, a busy
// machine slows both alike, so their ratio holds where absolute times do not. Reports KORVA's time
// per sample frame (printed with the unit "s", e.g. 120ns), its real-time factor (seconds of audio
// per second of work, printed with "/s"), JUCE's time per frame and the ratio of the two.
// Arguments: channels, block size, everything on (0 or 1).
void processBlockAgainstJuce (benchmark::State& state)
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

    juce::dsp::Compressor<float> compressor;
    compressor.prepare ({ sampleRate, (juce::uint32) blockSize, (juce::uint32) numChannels });
    compressor.setThreshold (-13.0f);
    compressor.setRatio (4.0f);
    compressor.setAttack (5.0f);
    compressor.setRelease (10.0f);

    const auto source = programme (numChannels, (int) sampleRate);
    juce::AudioBuffer<float> korvaBlock (numChannels, blockSize), juceBlock (numChannels, blockSize);
    juce::MidiBuffer midi;
    int position = 0;
    double korvaSeconds = 0.0, juceSeconds = 0.0;

    using Clock = std::chrono::steady_clock;
    const auto secondsBetween = [] (Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double> (b - a).count(); };

    for (auto _ : state)
    {
        for (int ch = 0; ch < numChannels; ++ch)
        {
            korvaBlock.copyFrom (ch, 0, source, ch, position, blockSize);
            juceBlock.copyFrom (ch, 0, source, ch, position, blockSize);
        }

        const auto start = Clock::now();
        processor->processBlock (korvaBlock, midi);
        benchmark::DoNotOptimize (korvaBlock.getReadPointer (0));
        benchmark::ClobberMemory();
        const auto korvaDone = Clock::now();

        juce::dsp::AudioBlock<float> audio (juceBlock);
        compressor.process (juce::dsp::ProcessContextReplacing<float> (audio));
        benchmark::DoNotOptimize (juceBlock.getReadPointer (0));
        benchmark::ClobberMemory();
        const auto juceDone = Clock::now();

        korvaSeconds += secondsBetween (start, korvaDone);
        juceSeconds += secondsBetween (korvaDone, juceDone);
        state.SetIterationTime (secondsBetween (start, korvaDone));
        position = (position + blockSize) % (source.getNumSamples() - blockSize);
    }

    const auto frames = (double) state.iterations() * blockSize;
    state.counters["frame"] = benchmark::Counter (blockSize, benchmark::Counter::kIsIterationInvariantRate
                                                                 | benchmark::Counter::kInvert);
    state.counters["realtime"] = benchmark::Counter (blockSize / sampleRate, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["juce_frame"] = frames > 0.0 ? juceSeconds / frames : 0.0;
    state.counters["ratio"] = juceSeconds > 0.0 ? korvaSeconds / juceSeconds : 0.0;
}

void korvaCases (benchmark::internal::Benchmark* b)
{
    b->ArgNames ({ "channels", "block", "all_on" });

    for (const auto everythingOn : { 0, 1 })
        for (const auto channels : { 2, 1 })
            for (const auto block : { 64, 512 })
                b->Args ({ channels, block, everythingOn });
}
} // namespace

BENCHMARK (processBlockAgainstJuce)->Apply (korvaCases)->UseManualTime();
