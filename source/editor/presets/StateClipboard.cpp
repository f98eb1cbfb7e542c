/*
 * A process-wide clipboard holding one slot's state blob, preset key, dirty flag and baseline,
 * guarded by its own lock. Copy reads everything from the processor under the slot lock and stores
 * it only afterwards. Paste and the validity check first copy the contents out under the clipboard
 * lock, release that lock, and only then take the slot lock, so the two locks are never held
 * together.
 */
#include "StateClipboard.h"

#include "processor/KorvaAudioProcessor.h"
#include "processor/presets/PresetKeys.h"

namespace
{
juce::String keyOrDefault (const juce::String& key)
{
    const auto trimmed = key.trim();
    return trimmed.isNotEmpty() ? trimmed : juce::String (defaultPresetKey);
}
} // namespace

StateClipboard& StateClipboard::instance()
{
    // A function-local static, built on the first call with the language's thread-safe
    // initialisation.
    static StateClipboard clipboard;
    return clipboard;
}

StateClipboard::Contents StateClipboard::contents() const
{
    const juce::ScopedLock sl (lock);
    return held;
}

void StateClipboard::setContents (Contents newContents)
{
    const juce::ScopedLock sl (lock);
    held = std::move (newContents);
}

juce::MemoryBlock StateClipboard::stateBlob() const
{
    const juce::ScopedLock sl (lock);
    return held.stateBlob;
}

bool StateClipboard::holdsValidState (const KorvaAudioProcessor& processor) const
{
    const auto blob = stateBlob();

    const juce::ScopedLock sl (processor.getSlotLock());
    return ! blob.isEmpty() && processor.isValidStateBlob (blob);
}

bool StateClipboard::copyFromSlot (KorvaAudioProcessor& processor, int slot)
{
    // The inner block releases the slot lock before setContents takes the clipboard lock.
    Contents copied;
    {
        const juce::ScopedLock sl (processor.getSlotLock());

        if (! processor.getSlotState (slot, copied.stateBlob))
            return false;

        const auto baseline = processor.getSlotBaselineValues (slot);
        // An empty key becomes the default key, so a pasted slot never receives an empty key.
        copied.presetKey = keyOrDefault (processor.getSlotPresetKey (slot));
        copied.dirty = processor.isSlotDirty (slot);
        copied.hasBaseline = processor.slotHasBaseline (slot);
        copied.baselineValues.assign (baseline.begin(), baseline.end());
    }

    setContents (std::move (copied));
    return true;
}

bool StateClipboard::pasteIntoSlot (KorvaAudioProcessor& processor, int slot) const
{
    const auto copied = contents();

    const juce::ScopedLock sl (processor.getSlotLock());

    // The blob is validated before it is stored, so a rejected paste leaves the slot's state and
    // preset untouched.
    if (copied.stateBlob.isEmpty() || ! processor.isValidStateBlob (copied.stateBlob)
        || ! processor.storeSlotState (slot, copied.stateBlob))
        return false;

    processor.setSlotPreset (slot, keyOrDefault (copied.presetKey), copied.dirty, copied.hasBaseline,
                             copied.baselineValues);
    return true;
}
