#pragma once

#include "TrackedParameters.h"

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <cstdint>

// One comparison slot. The state blob, preset key and baseline blob are guarded by the processor's
// spin locks; the baseline values, dirty mask and dirty flag are atomics because the parameter
// listener reads and updates them from any thread, the audio thread included.
class StateSlot
{
public:
    juce::MemoryBlock stateBlob;      // binary XML of a "PARAMETERS_V2" tree without "Bypass"
    juce::String presetKey;           // empty: loaded from no preset
    juce::MemoryBlock baselineBlob;   // a baseline record; empty: no baseline

    TrackedParameters::Values getBaselineValues() const noexcept;
    void setBaselineValues (const TrackedParameters::Values& values) noexcept;
    float getBaselineValue (int index) const noexcept;

    std::uint32_t getDirtyMask() const noexcept          { return dirtyMask.load (std::memory_order_acquire); }
    void setDirtyMask (std::uint32_t mask) noexcept      { dirtyMask.store (mask, std::memory_order_release); }

    // Sets or clears one bit atomically and returns the mask that results.
    std::uint32_t updateDirtyBit (int index, bool isDirty) noexcept;

    bool isDirty() const noexcept                        { return dirty.load (std::memory_order_acquire); }

    // Stores the flag and returns whether it changed.
    bool exchangeDirty (bool isDirty) noexcept           { return dirty.exchange (isDirty, std::memory_order_acq_rel) != isDirty; }

private:
    std::array<std::atomic<float>, TrackedParameters::count> baselineValues {};
    std::atomic<std::uint32_t> dirtyMask { 0 };
    std::atomic<bool> dirty { false };
};
