#pragma once

#include "MessageThreadPoller.h"
#include "ParameterIds.h"
#include "dsp/SignalPath.h"
#include "presets/PresetLibrary.h"
#include "slots/ApplyGuard.h"
#include "slots/StateSlot.h"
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
    // A/B comparison slots (slot 0 is A, 1 is B; every slot index is clamped to 0..1). All run on
    // the message thread, or on the host's thread during prepareToPlay and host state save/restore.
    void captureCurrentState (juce::MemoryBlock& destination);
    bool isValidStateBlob (const juce::MemoryBlock& blob) const;
    bool getSlotState (int slot, juce::MemoryBlock& destination);
    bool storeSlotState (int slot, const juce::MemoryBlock& blob);
    bool applyStateBlob (const juce::MemoryBlock& blob);
    void switchToSlotA();
    void switchToSlotB();
    bool isStateAActive() const noexcept           { return isStateA.load (std::memory_order_acquire); }

    bool resetSlotToDefault (int slot);
    bool copySlotState (int sourceSlot, int targetSlot);

    // Installs a slot's preset key (falling back to the default preset's key when its file is
    // missing) and its baseline; a dirty slot is marked by bit 0 until its mask is recomputed.
    void setSlotPreset (int slot, const juce::String& key, bool dirty, bool hasBaseline,
                        const std::vector<float>& baselineValues);

    TrackedParameters::Values getSlotBaselineValues (int slot) const noexcept;
    bool slotHasBaseline (int slot) const;
    void captureSlotBaseline (int slot);
    void setSlotBaselineBlob (int slot, const juce::MemoryBlock& blob);
    juce::MemoryBlock getSlotBaselineBlob (int slot) const;

    void setSlotPresetKey (int slot, const juce::String& key);
    juce::String getSlotPresetKey (int slot) const;
    void clearSlotPresetKey (int slot)             { setSlotPresetKey (slot, {}); }

    // The slot store's critical section, for callers that need several slot operations to run
    // as one (it is re-entrant, so the operations taking it again inside are fine).
    const juce::CriticalSection& getSlotLock() const noexcept { return processorLock; }

    bool isSlotDirty (int slot) const noexcept     { return slots[(size_t) clampSlot (slot)].isDirty(); }
    juce::uint32 getSlotDirtyMask (int slot) const noexcept { return slots[(size_t) clampSlot (slot)].getDirtyMask(); }
    void setSlotDirtyMask (int slot, juce::uint32 mask);

    int getStateChangeCounter() const noexcept     { return stateChangeCounter.load (std::memory_order_acquire); }
    bool getUiAdvPanelOpen() const;
    void setUiAdvPanelOpen (bool isOpen);
    bool getUiShortcutsEnabled() const noexcept    { return (shortcutFlags.load() & 1) != 0; }
    // The shortcut flag word itself, which the interface reads, writes and shares between instances.
    std::atomic<int>& getShortcutFlagWord() noexcept { return shortcutFlags; }

    void loadDefaultPresetOnce();
    void startDefaultPresetTimer();

    // Dirty tracking: lock-free, callable from any thread.
    static int findTrackedParameterIndex (const juce::String& identifier) noexcept;
    bool parameterValuesMatch (const juce::String& identifier, float a, float b) noexcept;
    void requestDirtyRefresh() noexcept;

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

    void refreshDirtyMask();
    void resetMeters() noexcept;

    static int clampSlot (int slot) noexcept       { return slot <= 0 ? 0 : 1; }
    int activeSlot() const noexcept                { return isStateAActive() ? 0 : 1; }
    void initialiseSlots();
    void prepareSlots();
    bool applyBlobToLiveState (const juce::MemoryBlock& blob);
    void switchToSlot (int target);
    bool loadSlotBaselineValues (int slot, const juce::MemoryBlock& blob);
    void setSlotDirtyFlag (int slot, bool isDirty) noexcept;
    void bumpStateChangeCounter() noexcept;
    void registerTrackedParameters();
    void removeParameterListeners();
    bool isBypassOn() const noexcept;
    void applyRestore (HostState::Restore& restore);

    //==============================================================================
    // Slot store. Lock order: processorLock, then one of the spin locks, then the parameter
    // state's own lock. The spin locks are not re-entrant and are never held across a call that
    // takes one of them again.
    juce::CriticalSection processorLock;
    juce::SpinLock blobLock;                 // both slots' state blobs
    juce::SpinLock keyAndBaselineLock;       // both slots' preset keys and baseline blobs
    std::array<StateSlot, 2> slots;
    std::atomic<bool> isStateA { true };
    bool slotsInitialised = false;
    bool uiAdvPanelOpen = false;
    std::atomic<int> shortcutFlags { 1 };    // bit 0: shortcuts on; bit 1: set by the user's settings file
    std::unique_ptr<PresetLibrary> presetLibrary;
    std::atomic<bool> hostStateRestored { false };
    std::atomic<bool> defaultPresetAttempted { false };
    std::array<juce::RangedAudioParameter*, TrackedParameters::count> trackedParameters {};
    ApplyGuard applyGuard;
    std::atomic<int> stateChangeCounter { 0 };
    std::atomic<bool> refreshRequested { false };

    // Poller and default-preset timer.
    Tavrix::rt::MessageThreadPoller poller { [this] { refreshDirtyMask(); } };
    DefaultPresetTimer defaultPresetTimer { *this };

    // Signal path.
    KorvaDsp::SignalPath signalPath;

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
