#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Prepares a processor as a host does before playback: a mono or stereo layout on both sides,
// the rate and block size, then prepareToPlay.
inline void prepareForPlayback (juce::AudioProcessor& processor, double sampleRate, int blockSize, int numChannels)
{
    const auto set = numChannels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (set);
    layout.outputBuses.add (set);
    processor.setBusesLayout (layout);
    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);
}
