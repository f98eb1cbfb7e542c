#pragma once

#include "MessageThreadPoller.h"
#include "ParameterIds.h"
#include "ParameterValues.h"
#include "dsp/SignalPath.h"
#include "presets/PresetLibrary.h"
#include "slots/SlotStore.h"
#include "slots/TrackedParameters.h"
#include "state/HostState.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <vector>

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
    // A/B comparison slots (slot 0 is A, 1 is B; every slot index is clamped to 0..1), kept by the
    // slot store; these forward to it. All run on the message thread, or on the host's thread
    // during prepareToPlay and host state save/restore.
    void captureCurrentState (juce::MemoryBlock& destination) { slotStore.captureCurrentState (destination); }
    bool isValidStateBlob (const juce::MemoryBlock& blob) const { return slotStore.isValidStateBlob (blob); }
    bool getSlotState (int slot, juce::MemoryBlock& destination) { return slotStore.getSlotState (slot, destination); }
    bool storeSlotState (int slot, const juce::MemoryBlock& blob) { return slotStore.storeSlotState (slot, blob); }
    bool applyStateBlob (const juce::MemoryBlock& blob) { return slotStore.applyStateBlob (blob); }
    void switchToSlotA()                           { slotStore.switchToSlot (0); }
    void switchToSlotB()                           { slotStore.switchToSlot (1); }
    bool isStateAActive() const noexcept           { return slotStore.isStateAActive(); }

    bool resetSlotToDefault (int slot)             { return slotStore.resetSlotToDefault (slot); }
    bool copySlotState (int sourceSlot, int targetSlot) { return slotStore.copySlotState (sourceSlot, targetSlot); }

    // Installs a slot's preset key (falling back to the default preset's key when its file is
    // missing) and its baseline; a dirty slot is marked by bit 0 until its mask is recomputed.
    void setSlotPreset (int slot, const juce::String& key, bool dirty, bool hasBaseline,
                        const std::vector<float>& baselineValues)
    {
        slotStore.setSlotPreset (slot, key, dirty, hasBaseline, baselineValues);
    }

    TrackedParameters::Values getSlotBaselineValues (int slot) const noexcept { return slotStore.getSlotBaselineValues (slot); }
    bool slotHasBaseline (int slot) const          { return slotStore.slotHasBaseline (slot); }
    void captureSlotBaseline (int slot)            { slotStore.captureSlotBaseline (slot); }
    void setSlotBaselineBlob (int slot, const juce::MemoryBlock& blob) { slotStore.setSlotBaselineBlob (slot, blob); }
    juce::MemoryBlock getSlotBaselineBlob (int slot) const { return slotStore.getSlotBaselineBlob (slot); }

    void setSlotPresetKey (int slot, const juce::String& key) { slotStore.setSlotPresetKey (slot, key); }
    juce::String getSlotPresetKey (int slot) const { return slotStore.getSlotPresetKey (slot); }
    void clearSlotPresetKey (int slot)             { setSlotPresetKey (slot, {}); }

    // The slot store's critical section, for callers that need several slot operations to run
    // as one (it is re-entrant, so the operations taking it again inside are fine).
    const juce::CriticalSection& getSlotLock() const noexcept { return slotStore.getLock(); }

    bool isSlotDirty (int slot) const noexcept     { return slotStore.isSlotDirty (slot); }
    juce::uint32 getSlotDirtyMask (int slot) const noexcept { return slotStore.getSlotDirtyMask (slot); }
    void setSlotDirtyMask (int slot, juce::uint32 mask) { slotStore.setSlotDirtyMask (slot, mask); }

    int getStateChangeCounter() const noexcept     { return slotStore.getStateChangeCounter(); }
    bool getUiAdvPanelOpen() const;
    void setUiAdvPanelOpen (bool isOpen);
    bool getUiShortcutsEnabled() const noexcept    { return (shortcutFlags.load() & 1) != 0; }
    // The shortcut flag word itself, which the interface reads, writes and shares between instances.
    std::atomic<int>& getShortcutFlagWord() noexcept { return shortcutFlags; }

    void loadDefaultPresetOnce();
    void startDefaultPresetTimer();

    // Dirty tracking: lock-free, callable from any thread.
    static int findTrackedParameterIndex (const juce::String& identifier) noexcept;
    bool parameterValuesMatch (const juce::String& identifier, float a, float b) noexcept
    {
        return slotStore.parameterValuesMatch (identifier, a, b);
    }
    void requestDirtyRefresh() noexcept            { slotStore.requestDirtyRefresh(); }

    //==============================================================================
    // Meters, published by the audio thread and polled by the editor.
    float getPeakLevelDb (int channel) const noexcept;
    float getGainReductionDb (int channel) const noexcept;
    int getMeterUpdateCount() const noexcept       { return meterUpdateCount.load(); }
    juce::uint32 getMeterUpdateTimeMs() const noexcept { return meterUpdateTimeMs.load(); }

    // Developer tuning values, 0..100; non-finite values become 50.
    void setDevTuning (float speed, float tail, float dc) noexcept;
    bool getDevV3() const noexcept                 { return devV3.load (std::memory_order_relaxed); }
    void setDevV3 (bool shouldBeOn) noexcept       { devV3.store (shouldBeOn, std::memory_order_relaxed); }
    void setDevReleaseMode (bool shouldBeOn) noexcept { devReleaseMode = shouldBeOn; }

    //==============================================================================
    juce::AudioProcessorValueTreeState parameters;

    // The preset folders; valid for the processor's whole life.
    PresetLibrary* getPresetLibrary() const noexcept { return presetLibrary.get(); }

private:
    class DefaultPresetTimer final : public juce::Timer
    {
    public:
        explicit DefaultPresetTimer (KorvaAudioProcessor& ownerToUse) : owner (&ownerToUse) {}
        void timerCallback() override;

    private:
        KorvaAudioProcessor* owner;
    };

    void resetMeters() noexcept;
    void registerTrackedParameters();
    void removeParameterListeners();
    void applyRestore (HostState::Restore& restore);

    //==============================================================================
    // The slot store; its lock is the processor's lock too (prepareToPlay, host state, editor flags).
    SlotStore slotStore { parameters, [this] { poller.request(); },
                          [this] (const juce::String& key) { return presetLibrary->resolvePresetFile (key).existsAsFile(); } };
    bool uiAdvPanelOpen = false;
    std::atomic<int> shortcutFlags { 1 };    // bit 0: shortcuts on; bit 1: set by the user's settings file
    std::unique_ptr<PresetLibrary> presetLibrary;
    std::atomic<bool> hostStateRestored { false };
    std::atomic<bool> defaultPresetAttempted { false };

    // Poller and default-preset timer.
    Tavrix::rt::MessageThreadPoller poller { [this] { slotStore.refreshDirtyMask(); sendChangeMessage(); } };
    DefaultPresetTimer defaultPresetTimer { *this };

    // Signal path.
    KorvaDsp::SignalPath signalPath;

    // Meters.
    std::array<std::atomic<float>, 2> peakLevelDb { -100.0f, -100.0f };
    std::array<std::atomic<float>, 2> gainReductionDb { 0.0f, 0.0f };
    std::atomic<int> meterUpdateCount { 0 };
    std::atomic<juce::uint32> meterUpdateTimeMs { 0 };  // set before the count moves, so a reader of a new count sees it

    // Developer tuning.
    std::atomic<float> devSpeed { 50.0f }, devTail { 50.0f }, devDc { 50.0f };
    std::atomic<bool> devV3 { false };
    bool devReleaseMode = false;

    // Raw parameter values, looked up once; read by the audio thread.
    const ParameterValues parameterValues { parameters };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KorvaAudioProcessor)
};
