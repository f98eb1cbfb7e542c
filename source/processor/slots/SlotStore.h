#pragma once

#include "ApplyGuard.h"
#include "StateSlot.h"
#include "TrackedParameters.h"
#include "../state/HostState.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <functional>
#include <vector>

// The two comparison slots (slot 0 is A, 1 is B; every slot index is clamped to 0..1) and all that
// keeps them: their state blobs, preset keys and baselines, which one is active, the guard that
// keeps bulk replacements from counting as edits, the state-change counter and the dirty tracking.
// Operations run on the message thread, or on the host's thread during preparation and host state
// save and restore; noteParameterChange() runs on any thread, lock-free.
//
// Lock order: getLock(), then one of the two spin locks, then the parameter state's own lock. The
// spin locks are not re-entrant and never held across a call that takes one of them again.
class SlotStore
{
public:
    // requestRefresh: asks for refreshDirtyMask() on the message thread soon; callable from any
    // thread. presetExists: whether a preset key names an existing file.
    SlotStore (juce::AudioProcessorValueTreeState& parameters, std::function<void()> requestRefresh,
               std::function<bool (const juce::String&)> presetExists);

    const juce::CriticalSection& getLock() const noexcept { return lock; }

    // Both slots hold the current state with a fresh baseline and no key (construction).
    void initialise();
    // Fills empty slots with the current state (before playback).
    void prepare();

    void captureCurrentState (juce::MemoryBlock& destination);
    bool isValidStateBlob (const juce::MemoryBlock& blob) const;
    bool getSlotState (int slot, juce::MemoryBlock& destination);
    bool storeSlotState (int slot, const juce::MemoryBlock& blob);
    bool applyStateBlob (const juce::MemoryBlock& blob);
    void switchToSlot (int target);
    bool isStateAActive() const noexcept { return isStateA.load (std::memory_order_acquire); }

    bool resetSlotToDefault (int slot);
    bool copySlotState (int sourceSlot, int targetSlot);
    void setSlotPreset (int slot, const juce::String& key, bool dirty, bool hasBaseline,
                        const std::vector<float>& baselineValues);

    TrackedParameters::Values getSlotBaselineValues (int slot) const noexcept;
    bool slotHasBaseline (int slot) const;
    void captureSlotBaseline (int slot);
    void setSlotBaselineBlob (int slot, const juce::MemoryBlock& blob);
    juce::MemoryBlock getSlotBaselineBlob (int slot) const;

    // A key that XML cannot carry (a hand-named file's control character or encoded surrogate) is
    // stored as no key.
    void setSlotPresetKey (int slot, const juce::String& key);
    juce::String getSlotPresetKey (int slot) const;

    bool isSlotDirty (int slot) const noexcept { return slots[(size_t) clampSlot (slot)].isDirty(); }
    juce::uint32 getSlotDirtyMask (int slot) const noexcept { return slots[(size_t) clampSlot (slot)].getDirtyMask(); }
    void setSlotDirtyMask (int slot, juce::uint32 mask);

    int getStateChangeCounter() const noexcept { return stateChangeCounter.load (std::memory_order_acquire); }

    // Loads a preset into the live state through load() and makes it both slots' state, key and
    // baseline, with the guard open meanwhile.
    void loadIntoBothSlots (const juce::String& key, const std::function<void()>& load);

    // The slots' part of a host state save, and of a restore read by HostState::read.
    void fillSnapshot (HostState::Snapshot& snapshot);
    void restore (HostState::Restore& restore);

    // Dirty tracking. noteParameterChange() updates the active slot's bit from the listener (any
    // thread, lock-free) unless the guard is open; refreshDirtyMask() recomputes the whole mask on
    // the message thread when a refresh was requested.
    void noteParameterChange (const juce::String& parameterID);
    void requestDirtyRefresh() noexcept;
    void refreshDirtyMask();
    bool parameterValuesMatch (const juce::String& identifier, float a, float b) noexcept;

private:
    static int clampSlot (int slot) noexcept { return slot <= 0 ? 0 : 1; }
    int activeSlot() const noexcept { return isStateAActive() ? 0 : 1; }
    bool applyBlobToLiveState (const juce::MemoryBlock& blob);
    bool isBypassOn() const noexcept;
    void loadSlotBaselineValues (int slot, const juce::MemoryBlock& blob);
    void setSlotDirtyFlag (int slot, bool isDirty) noexcept;
    void bumpStateChangeCounter() noexcept;

    juce::AudioProcessorValueTreeState& parameters;
    std::function<void()> requestRefresh;
    std::function<bool (const juce::String&)> presetExists;

    juce::CriticalSection lock;
    juce::SpinLock blobLock;             // both slots' state blobs
    juce::SpinLock keyAndBaselineLock;   // both slots' preset keys and baseline blobs
    std::array<StateSlot, 2> slots;
    std::atomic<bool> isStateA { true };
    bool slotsInitialised = false;
    std::array<juce::RangedAudioParameter*, TrackedParameters::count> trackedParameters {};
    ApplyGuard applyGuard;
    std::atomic<int> stateChangeCounter { 0 };
    std::atomic<bool> refreshRequested { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SlotStore)
};
