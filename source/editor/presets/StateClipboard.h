#pragma once

#include <juce_core/juce_core.h>

#include <vector>

class KorvaAudioProcessor;

// The clipboard through which every editor in the process copies and pastes slot states, also
// between plug-in instances. One instance lives from its first use to process exit.
//
// Its lock guards only its own fields and is never held while taking a processor's slot lock:
// contents are copied out first, then checked or applied (lock order of the processor: slot lock,
// its spin locks, the parameter state).
class StateClipboard
{
public:
    struct Contents
    {
        juce::MemoryBlock stateBlob;      // a slot state blob as the processor's getSlotState gives it
        juce::String presetKey;           // never empty once written
        bool dirty = false;
        bool hasBaseline = false;
        std::vector<float> baselineValues;
    };

    StateClipboard() = default;

    static StateClipboard& instance();

    Contents contents() const;
    void setContents (Contents newContents);

    // True when the blob parses into a parameter state tree of the processor's type.
    bool holdsValidState (const KorvaAudioProcessor& processor) const;

    // Copies a slot (the live values for the active slot) with its key ("Factory/Default" for an
    // empty one), dirty flag and baseline. False, leaving the clipboard as it was, when the slot's
    // state cannot be produced.
    bool copyFromSlot (KorvaAudioProcessor& processor, int slot);

    // The slot takes the copied state (Bypass kept), key, dirty flag and baseline. False, changing
    // nothing, when the clipboard holds no valid state or the slot refuses it.
    bool pasteIntoSlot (KorvaAudioProcessor& processor, int slot) const;

private:
    juce::MemoryBlock stateBlob() const;

    mutable juce::CriticalSection lock;
    Contents held;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StateClipboard)
};
