#pragma once

#include "processor/dsp/SignalPath.h"

#include <array>
#include <atomic>
#include <memory>

// A signal path driven without a processor: fixed controls, a fixed drift seed, blocks of a chosen
// size, so outputs can be compared exactly for as long as a test likes.
struct SignalPathRunner
{
    explicit SignalPathRunner (const KorvaDsp::BlockParameters& controls, double sampleRate = 48000.0,
                               int blockSize = 512, int numChannels = 2, juce::int64 driftSeed = 1)
        : parameters (controls), maxBlockSize (blockSize)
    {
        path->setDriftSeed (driftSeed);
        path->prepare (sampleRate, blockSize, numChannels, parameters);
    }

    void process (juce::AudioBuffer<float>& buffer)
    {
        for (int start = 0; start < buffer.getNumSamples(); start += maxBlockSize)
        {
            const auto n = std::min (maxBlockSize, buffer.getNumSamples() - start);
            juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), start, n);
            path->process (block, meters, [this] { return parameters; });
        }
    }

    KorvaDsp::BlockParameters parameters;
    int maxBlockSize;
    std::unique_ptr<KorvaDsp::SignalPath> path = std::make_unique<KorvaDsp::SignalPath>();
    std::array<std::atomic<float>, 2> peaks { -100.0f, -100.0f }, reductions { 0.0f, 0.0f };
    std::atomic<int> updates { 0 };
    KorvaDsp::SignalMeters meters { peaks, reductions, updates };
};
