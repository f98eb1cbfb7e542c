/*
 * Drives a KorvaAudioProcessor the way a host would, and builds and measures test signals.
 * ProcessorHarness owns one processor. set writes parameters in their own units, prepare readies
 * playback, and process cuts a buffer into host-sized blocks that alias the caller's samples, so
 * the result lands in place. copyOf keeps an untouched input for comparison. Signals fills buffers
 * from a per-sample function and measures RMS, the largest sample-to-sample step and whether every
 * sample is finite.
 */
#pragma once

#include "PrepareForPlayback.h"
#include "processor/KorvaAudioProcessor.h"
#include "processor/ParameterIds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// A processor driven as a host would: parameters set through their normalised values, audio fed in
// blocks of a chosen size.
struct ProcessorHarness
{
    std::unique_ptr<KorvaAudioProcessor> processor = std::make_unique<KorvaAudioProcessor>();

    using Setting = std::pair<const char*, float>;

    void set (const char* id, float value) const
    {
        auto* p = processor->parameters.getParameter (id);
        // ASSERT_NE returns from this helper on failure, so an unknown id fails the test with the
        // id printed and no parameter is touched.
        ASSERT_NE (p, nullptr) << id;
        // convertTo0to1 maps the plain value into the normalised range that setValueNotifyingHost
        // expects, the same path host automation takes.
        p->setValueNotifyingHost (p->convertTo0to1 (value));
    }

    void set (const std::vector<Setting>& settings) const
    {
        for (const auto& [id, value] : settings)
            set (id, value);
    }

    void prepare (double sampleRate, int blockSize, int channels = 2) const
    {
        prepareForPlayback (*processor, sampleRate, blockSize, channels);
    }

    // Processes the whole buffer in place, in host blocks of blockSize samples.
    void process (juce::AudioBuffer<float>& buffer, int blockSize) const
    {
        // One empty MIDI buffer is shared by every block.
        juce::MidiBuffer midi;

        for (int start = 0; start < buffer.getNumSamples(); start += blockSize)
        {
            // The last block takes what remains: 1000 samples in blocks of 512 give 512 then 488.
            const auto n = std::min (blockSize, buffer.getNumSamples() - start);
            // This constructor refers to the caller's channel data from start on without copying,
            // so processBlock writes straight into buffer.
            juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), start, n);
            processor->processBlock (block, midi);
        }
    }
};

// The sample rate of the tests that need no other.
inline constexpr double testSampleRate = 48000.0;

inline juce::AudioBuffer<float> copyOf (const juce::AudioBuffer<float>& b)
{
    juce::AudioBuffer<float> c;
    // makeCopyOf allocates its own storage, so later processing of b leaves c unchanged.
    c.makeCopyOf (b);
    return c;
}

namespace Signals
{
// A buffer of numChannels channels filled by f (channel, sample index).
inline juce::AudioBuffer<float> make (int numChannels, int numSamples, const std::function<float (int, int)>& f)
{
    juce::AudioBuffer<float> b (numChannels, numSamples);

    for (int ch = 0; ch < numChannels; ++ch)
        for (int i = 0; i < numSamples; ++i)
            b.setSample (ch, i, f (ch, i));

    return b;
}

inline juce::AudioBuffer<float> sine (int numChannels, int numSamples, double hz, double sampleRate, float amplitude)
{
    // The phase is 2π·hz·i/sampleRate, e.g. 440 Hz at 48000 Hz advances about 0.0576 rad per
    // sample; the channel argument is ignored, so every channel is identical.
    return make (numChannels, numSamples, [=] (int, int i)
                 { return amplitude * (float) std::sin (juce::MathConstants<double>::twoPi * hz * i / sampleRate); });
}

inline float rms (const juce::AudioBuffer<float>& b, int channel, int start, int length)
{
    double sum = 0.0;

    for (int i = start; i < start + length; ++i)
        sum += (double) b.getSample (channel, i) * b.getSample (channel, i);

    return (float) std::sqrt (sum / length);
}

inline float maxStep (const juce::AudioBuffer<float>& b, int channel, int start, int length)
{
    float step = 0.0f;

    // Starting at max(1, start) keeps i - 1 in range, and for start > 0 the step into the first
    // sample is included, e.g. start 8192 also compares 8191 with 8192.
    for (int i = std::max (1, start); i < start + length; ++i)
        step = std::max (step, std::abs (b.getSample (channel, i) - b.getSample (channel, i - 1)));

    return step;
}

inline bool allFinite (const juce::AudioBuffer<float>& b)
{
    for (int ch = 0; ch < b.getNumChannels(); ++ch)
        for (int i = 0; i < b.getNumSamples(); ++i)
            if (! std::isfinite (b.getSample (ch, i)))
                return false;

    return true;
}
} // namespace Signals
