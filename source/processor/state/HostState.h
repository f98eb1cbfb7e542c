#pragma once

#include "../slots/TrackedParameters.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <optional>

// The host's saved state: one "KorvaState" element in JUCE's binary XML form that carries both
// comparison slots (state, preset key, dirty flag and mask, baseline), the active slot, the global
// Bypass and two editor flags. Older versions saved a bare "PARAMETERS_V2" tree instead.
namespace HostState
{
// Everything a save writes, gathered by the processor under its locks.
struct Snapshot
{
    bool isStateA = true;
    bool globalBypassOn = false;
    bool uiAdvPanelOpen = false;
    bool uiShortcutsEnabled = true;
    std::array<juce::String, 2> presetKeys;
    std::array<bool, 2> dirty {};
    std::array<juce::uint32, 2> dirtyMasks {};
    std::array<juce::MemoryBlock, 2> stateBlobs;
    std::array<juce::MemoryBlock, 2> baselineBlobs;
};

juce::XmlElement write (const Snapshot& snapshot);

// One slot as restored: its checked and repaired state, its baseline (always rewritten from
// accepted or fallback values), key and mask.
struct SlotRestoreRecord
{
    juce::MemoryBlock stateBlob;
    juce::MemoryBlock baselineBlob;
    juce::ValueTree tree;
    juce::String presetKey;
    juce::uint32 dirtyMask = 0;
    bool valid = false;
};

// What a restore applies; only produced when at least one slot is usable.
struct Restore
{
    std::array<SlotRestoreRecord, 2> slots;   // both valid: an unusable slot is a copy of the other
    int activeSlot = 0;
    bool bypassOn = false;
    bool isLegacy = false;
    bool uiAdvPanelOpen = false;       // not for a legacy tree
    bool uiShortcutsEnabled = true;    // not for a legacy tree
};

// Reads saved bytes without touching anything; nothing when the bytes are not a state of ours or
// neither slot can be used. `currentBypassOn` is the fallback for a state that names no Bypass.
std::optional<Restore> read (const void* data, int sizeInBytes,
                             juce::AudioProcessorValueTreeState& state, bool currentBypassOn);

// An integer attribute text: leading white space and one sign allowed, digits up to the first
// other character (wrapping past 32 bits), 0 when there are none.
juce::uint32 parseDecimalInteger (const juce::String& text) noexcept;
} // namespace HostState
