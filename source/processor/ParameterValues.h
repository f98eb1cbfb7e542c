#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

// The parameters' raw values as the audio thread reads them, looked up once by identifier and then
// read through named pointers, so a control the signal path needs is a member, never an index.
struct ParameterValues
{
    explicit ParameterValues (juce::AudioProcessorValueTreeState& state);

    std::atomic<float>* const inGain;
    std::atomic<float>* const outGain;
    std::atomic<float>* const bypass;
    std::atomic<float>* const attack;
    std::atomic<float>* const release;
    std::atomic<float>* const ratio;
    std::atomic<float>* const dualMono;
    std::atomic<float>* const releaseShape;
    std::atomic<float>* const safeLimiterMode;
    std::atomic<float>* const mix;
    std::atomic<float>* const vintageMode;
    std::atomic<float>* const hpfSidechain;
    std::atomic<float>* const lpfSidechain;
    std::atomic<float>* const depth;
    std::atomic<float>* const detail;
    std::atomic<float>* const drive;
    std::atomic<float>* const inputTrafo;
    std::atomic<float>* const outputTrafo;
};
