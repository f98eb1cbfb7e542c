#pragma once

#include "MessageThreadPoller.h"
#include "ParameterIds.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>

// The object a host instantiates once per plug-in instance. It owns the parameter state and
// everything else an instance keeps for its whole life, and wires the subsystems together.
class KorvaAudioProcessor : public juce::AudioProcessor,
                            public juce::ChangeBroadcaster,
                            public juce::AudioProcessorValueTreeState::Listener
{
public:
    KorvaAudioProcessor();
    ~KorvaAudioProcessor() override;

    //==============================================================================
    const juce::String getName() const override;

    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;

    using juce::AudioProcessor::processBlock;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    double getTailLengthSeconds() const override   { return 0.0; }
    bool acceptsMidi() const override              { return false; }
    bool producesMidi() const override             { return false; }
    bool isMidiEffect() const override             { return false; }

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override                { return true; }

    int getNumPrograms() override                  { return 1; }
    int getCurrentProgram() override               { return 0; }
    void setCurrentProgram (int) override          {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    void parameterChanged (const juce::String& parameterID, float newValue) override;

    //==============================================================================
    // Meters, published by the audio thread and polled by the editor.
    float getPeakLevelDb (int channel) const noexcept;
    float getGainReductionDb (int channel) const noexcept;
    int getMeterUpdateCount() const noexcept       { return meterUpdateCount.load(); }

    // Developer tuning values, 0..100; non-finite values become 50.
    void setDevTuning (float speed, float tail, float dc) noexcept;
    bool getDevV3() const noexcept                 { return devV3.load (std::memory_order_relaxed); }
    void setDevV3 (bool shouldBeOn) noexcept       { devV3.store (shouldBeOn, std::memory_order_relaxed); }
    void setDevReleaseMode (bool shouldBeOn) noexcept { devReleaseMode = shouldBeOn; }

    //==============================================================================
    juce::AudioProcessorValueTreeState parameters;

private:
    class DefaultPresetTimer final : public juce::Timer
    {
    public:
        explicit DefaultPresetTimer (KorvaAudioProcessor& ownerToUse) : owner (&ownerToUse) {}
        void timerCallback() override;

    private:
        KorvaAudioProcessor* owner;
    };

    void refreshDirtyMask();
    void resetMeters() noexcept;

    //==============================================================================
    // Slot store.
    juce::CriticalSection processorLock;

    // Poller and default-preset timer.
    Tavrix::rt::MessageThreadPoller poller { [this] { refreshDirtyMask(); } };
    DefaultPresetTimer defaultPresetTimer { *this };

    // Meters.
    std::array<std::atomic<float>, 2> peakLevelDb { -100.0f, -100.0f };
    std::array<std::atomic<float>, 2> gainReductionDb { 0.0f, 0.0f };
    std::atomic<int> meterUpdateCount { 0 };

    // Developer tuning.
    std::atomic<float> devSpeed { 50.0f }, devTail { 50.0f }, devDc { 50.0f };
    std::atomic<bool> devV3 { false };
    bool devReleaseMode = false;

    // Raw parameter values, looked up once; read by the audio thread.
    std::array<std::atomic<float>*, ParameterIds::numParameters> rawParameters {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KorvaAudioProcessor)
};
