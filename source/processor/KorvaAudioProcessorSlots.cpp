// The A/B slot store: switching, storing, copying and re-basing the two comparison slots.
#include "KorvaAudioProcessor.h"

#include "slots/BaselineSnapshot.h"
#include "state/StateTrees.h"

namespace
{
// Spans in milliseconds for which the apply guard is opened: the longer one covers replacing the
// live state with a blob, and the shorter one covers re-basing a slot. Both paths clear the guard
// as soon as they finish.
constexpr int applyGuardMs = 300;
constexpr int rebaseGuardMs = 150;
// A reset slot is given the first key. setSlotPreset falls back to the first key when a slot's own
// key names no file, and to the second when the first has no file either.
constexpr const char* defaultPresetKey = "Factory/Default";
constexpr const char* fallbackPresetKey = "Default";

using SpinLockHold = juce::SpinLock::ScopedLockType;
} // namespace

//==============================================================================
void KorvaAudioProcessor::initialiseSlots()
{
    const juce::ScopedLock sl (processorLock);

    // The two blobs are seeded from the live state only on the first call. Later calls keep them
    // and only clear keys, baselines and dirty state.
    if (! slotsInitialised)
    {
        for (auto& slot : slots)
            captureCurrentState (slot.stateBlob);

        slotsInitialised = true;
    }

    {
        // Keys and baselines are cleared under one hold of the spin lock, so a reader that takes
        // it never sees one cleared without the other.
        const SpinLockHold hold (keyAndBaselineLock);

        for (auto& slot : slots)
        {
            slot.presetKey.clear();
            slot.baselineBlob.reset();
        }
    }

    // Each slot is re-based on the current parameters, so both start clean with a baseline equal
    // to the live state.
    for (int slot = 0; slot < 2; ++slot)
    {
        captureSlotBaseline (slot);
        slots[(size_t) slot].setDirtyMask (0);
        setSlotDirtyFlag (slot, false);
    }
}

void KorvaAudioProcessor::prepareSlots()
{
    const juce::ScopedLock sl (processorLock);
    // The timer starts only while no default-preset attempt has been made. Any slot still without
    // a blob is then filled from the live state, so a later switch never lands on an empty blob.
    startDefaultPresetTimer();

    const SpinLockHold hold (blobLock);

    for (auto& slot : slots)
        if (! slotsInitialised || slot.stateBlob.isEmpty())
            captureCurrentState (slot.stateBlob);

    slotsInitialised = true;
}

//==============================================================================
void KorvaAudioProcessor::captureCurrentState (juce::MemoryBlock& destination)
{
    // Captured blobs go through the same migration and stripping as incoming ones, so all stored
    // blobs share one form and slot-independent state never travels with a slot.
    auto tree = parameters.copyState();
    StateTrees::migrateSidechainFilterScale (tree);
    StateTrees::stripSlotIndependentState (tree);
    StateTrees::serialiseStateTree (tree, destination);
}

bool KorvaAudioProcessor::isValidStateBlob (const juce::MemoryBlock& blob) const
{
    // True only when the blob parses to a tree whose type matches the live state's root type, so
    // an empty or foreign blob gives false.
    return StateTrees::parseStateBlobOfType (blob, parameters.state.getType()).isValid();
}

bool KorvaAudioProcessor::applyBlobToLiveState (const juce::MemoryBlock& blob)
{
    applyGuard.open (applyGuardMs);
    // The live state is copied before anything changes so that its Bypass element can replace the
    // blob's one, which keeps Bypass unchanged across an apply.
    const auto current = parameters.copyState();
    auto tree = StateTrees::parseStateBlobOfType (blob, parameters.state.getType());

    if (! tree.isValid())
    {
        // The guard is cleared on the failure path as well as on success, so a bad blob never
        // leaves it open.
        applyGuard.clear();
        return false;
    }

    StateTrees::migrateSidechainFilterScale (tree);
    StateTrees::stripSlotIndependentState (tree);
    StateTrees::copyParamElement (current, tree, ParameterIds::bypass);

    parameters.replaceState (tree);   // under the parameter state's own lock

    applyGuard.clear();
    return true;
}

bool KorvaAudioProcessor::getSlotState (int slot, juce::MemoryBlock& destination)
{
    const juce::ScopedLock sl (processorLock);
    slot = clampSlot (slot);

    // An inactive slot answers from its stored blob. The active slot is captured afresh, because
    // its stored blob can lag behind live edits.
    if (slot != activeSlot())
    {
        // Only the plain copy happens under the spin lock; validation runs after it is released.
        juce::MemoryBlock copy;
        {
            const SpinLockHold hold (blobLock);
            copy = slots[(size_t) slot].stateBlob;
        }

        destination = std::move (copy);
        return isValidStateBlob (destination);
    }

    captureCurrentState (destination);
    return isValidStateBlob (destination);
}

bool KorvaAudioProcessor::storeSlotState (int slot, const juce::MemoryBlock& blob)
{
    const juce::ScopedLock sl (processorLock);
    slot = clampSlot (slot);

    // The blob is parsed, migrated, stripped and re-serialised before it is stored. Any parse or
    // write failure returns false and leaves the slot untouched.
    auto tree = StateTrees::parseStateBlobOfType (blob, parameters.state.getType());

    if (! tree.isValid())
        return false;

    StateTrees::migrateSidechainFilterScale (tree);
    StateTrees::stripSlotIndependentState (tree);

    juce::MemoryBlock prepared;

    if (! StateTrees::serialiseStateTree (tree, prepared))
        return false;

    {
        const SpinLockHold hold (blobLock);
        slots[(size_t) slot].stateBlob = prepared;
    }

    // Storing into the active slot also applies the blob live, and the result of that apply is
    // returned.
    if (slot == activeSlot())
        return applyBlobToLiveState (prepared);

    return true;
}

bool KorvaAudioProcessor::applyStateBlob (const juce::MemoryBlock& blob)
{
    const juce::ScopedLock sl (processorLock);
    // An empty blob is refused before parsing, so the guard is never opened for it.
    return ! blob.isEmpty() && applyBlobToLiveState (blob);
}

void KorvaAudioProcessor::switchToSlotA()
{
    switchToSlot (0);
}

void KorvaAudioProcessor::switchToSlotB()
{
    switchToSlot (1);
}

void KorvaAudioProcessor::switchToSlot (int target)
{
    const juce::ScopedLock sl (processorLock);
    const auto source = activeSlot();

    // Switching to the slot that is already active does nothing, not even a counter bump.
    if (source == target)
        return;

    {
        const SpinLockHold hold (blobLock);
        // The outgoing slot keeps the live state as it is now. A target that was never filled is
        // seeded from that same live state, so switching to it changes no parameters.
        captureCurrentState (slots[(size_t) source].stateBlob);

        if (slots[(size_t) target].stateBlob.isEmpty())
            captureCurrentState (slots[(size_t) target].stateBlob);
    }

    juce::MemoryBlock targetBlob;
    {
        const SpinLockHold hold (blobLock);
        targetBlob = slots[(size_t) target].stateBlob;
    }

    // The active flag is set before the apply, so anything that reads the active slot while the
    // target's values land already sees the target.
    isStateA.store (target == 0, std::memory_order_release);

    if (! targetBlob.isEmpty())
        applyBlobToLiveState (targetBlob);

    // The guard is cleared and the counter bumped even when nothing was applied, so pollers always
    // see the switch.
    slotsInitialised = true;
    applyGuard.clear();
    bumpStateChangeCounter();
}

//==============================================================================
bool KorvaAudioProcessor::resetSlotToDefault (int slot)
{
    const juce::ScopedLock sl (processorLock);
    slot = clampSlot (slot);

    // The defaults are built on a copy of the live tree, so the result has the root type that
    // storeSlotState checks for.
    auto tree = parameters.copyState();
    StateTrees::resetTreeToDefaults (tree, parameters);
    tree.setProperty ("scFilterVersion", 1, nullptr);
    StateTrees::stripSlotIndependentState (tree);

    juce::MemoryBlock defaults;

    if (! StateTrees::serialiseStateTree (tree, defaults) || ! storeSlotState (slot, defaults))
        return false;

    // The active slot's baseline is re-captured from the defaults that were just applied. An
    // inactive slot's baseline is emptied instead, because the live parameters do not hold its
    // values.
    if (slot == activeSlot())
        captureSlotBaseline (slot);
    else
        setSlotBaselineBlob (slot, {});

    setSlotPresetKey (slot, defaultPresetKey);
    slots[(size_t) slot].setDirtyMask (0);
    setSlotDirtyFlag (slot, false);
    bumpStateChangeCounter();
    return true;
}

bool KorvaAudioProcessor::copySlotState (int sourceSlot, int targetSlot)
{
    const juce::ScopedLock sl (processorLock);
    sourceSlot = clampSlot (sourceSlot);
    targetSlot = clampSlot (targetSlot);

    // Copying a slot onto itself succeeds and changes nothing.
    if (sourceSlot == targetSlot)
        return true;

    juce::MemoryBlock blob;

    if (! getSlotState (sourceSlot, blob))
        return false;

    const auto baseline = getSlotBaselineValues (sourceSlot);

    if (! storeSlotState (targetSlot, blob))
        return false;

    // The target takes the source's key, dirty flag and baseline through setSlotPreset, so a
    // source key with no file arrives as a fallback key.
    setSlotPreset (targetSlot, getSlotPresetKey (sourceSlot), isSlotDirty (sourceSlot), slotHasBaseline (sourceSlot),
                   { baseline.begin(), baseline.end() });
    return true;
}

void KorvaAudioProcessor::setSlotPreset (int slot, const juce::String& key, bool dirty, bool hasBaseline,
                                         const std::vector<float>& baselineValues)
{
    const juce::ScopedLock sl (processorLock);
    slot = clampSlot (slot);
    auto presetKey = normalisePresetId (key);

    if (presetLibrary != nullptr)
    {
        const auto exists = [this] (const juce::String& k) { return presetLibrary->resolvePresetFile (k).existsAsFile(); };

        // For example, a key whose file is missing becomes Factory/Default if that file exists,
        // and otherwise Default. Without a preset library, the normalised key is kept as given.
        if (presetKey.isEmpty() || ! exists (presetKey))
            presetKey = exists (defaultPresetKey) ? defaultPresetKey : fallbackPresetKey;
    }

    setSlotPresetKey (slot, presetKey);

    if (hasBaseline)
    {
        setSlotBaselineBlob (slot, BaselineSnapshot::writeBaselineFromValues (baselineValues));
        // A dirty slot is given mask 1 (bit 0 only) until the next full recompute. Without a
        // baseline the slot is always made clean.
        slots[(size_t) slot].setDirtyMask (dirty ? 1u : 0u);
        setSlotDirtyFlag (slot, dirty);
    }
    else
    {
        setSlotBaselineBlob (slot, {});
        slots[(size_t) slot].setDirtyMask (0);
        setSlotDirtyFlag (slot, false);
    }

    bumpStateChangeCounter();
}

//==============================================================================
TrackedParameters::Values KorvaAudioProcessor::getSlotBaselineValues (int slot) const noexcept
{
    // Reads the slot's value array without taking either lock.
    return slots[(size_t) clampSlot (slot)].getBaselineValues();
}

bool KorvaAudioProcessor::slotHasBaseline (int slot) const
{
    const juce::ScopedLock sl (processorLock);
    const SpinLockHold hold (keyAndBaselineLock);
    return ! slots[(size_t) clampSlot (slot)].baselineBlob.isEmpty();
}

void KorvaAudioProcessor::captureSlotBaseline (int slot)
{
    const juce::ScopedLock sl (processorLock);
    slot = clampSlot (slot);
    auto& target = slots[(size_t) slot];

    applyGuard.open (rebaseGuardMs);
    // Two forms of one baseline are kept: the serialised record under the spin lock, and the value
    // array used for dirty comparison. Both come from the live parameters, after which the slot is
    // clean.
    auto record = BaselineSnapshot::writeBaselineFromParameters (parameters);
    {
        const SpinLockHold hold (keyAndBaselineLock);
        target.baselineBlob = std::move (record);
    }

    target.setBaselineValues (TrackedParameters::currentValues (parameters));
    target.setDirtyMask (0);
    setSlotDirtyFlag (slot, false);
    applyGuard.clear();
    bumpStateChangeCounter();
}

void KorvaAudioProcessor::setSlotBaselineBlob (int slot, const juce::MemoryBlock& blob)
{
    const juce::ScopedLock sl (processorLock);
    slot = clampSlot (slot);
    {
        const SpinLockHold hold (keyAndBaselineLock);
        slots[(size_t) slot].baselineBlob = blob;
    }

    // The value array is refilled from the blob, starting from a zeroed array. Whether the read
    // was complete is ignored here, so a partial or empty blob still installs whatever was read.
    loadSlotBaselineValues (slot, blob);
    bumpStateChangeCounter();
}

bool KorvaAudioProcessor::loadSlotBaselineValues (int slot, const juce::MemoryBlock& blob)
{
    const juce::ScopedLock sl (processorLock);
    TrackedParameters::Values values {};
    const auto complete = BaselineSnapshot::readBaselineLeniently (blob, values);
    slots[(size_t) clampSlot (slot)].setBaselineValues (values);
    return complete;
}

juce::MemoryBlock KorvaAudioProcessor::getSlotBaselineBlob (int slot) const
{
    const juce::ScopedLock sl (processorLock);
    const SpinLockHold hold (keyAndBaselineLock);
    return slots[(size_t) clampSlot (slot)].baselineBlob;
}

//==============================================================================
void KorvaAudioProcessor::setSlotPresetKey (int slot, const juce::String& key)
{
    const juce::ScopedLock sl (processorLock);
    bool changed = false;
    {
        const SpinLockHold hold (keyAndBaselineLock);
        auto& stored = slots[(size_t) clampSlot (slot)].presetKey;
        // The counter moves only when the stored key actually changes, so setting the same key
        // again wakes no poller.
        changed = stored != key;
        stored = key;
    }

    if (changed)
        bumpStateChangeCounter();
}

juce::String KorvaAudioProcessor::getSlotPresetKey (int slot) const
{
    const juce::ScopedLock sl (processorLock);
    const SpinLockHold hold (keyAndBaselineLock);
    return slots[(size_t) clampSlot (slot)].presetKey;
}

void KorvaAudioProcessor::setSlotDirtyMask (int slot, juce::uint32 mask)
{
    const juce::ScopedLock sl (processorLock);
    slot = clampSlot (slot);
    slots[(size_t) slot].setDirtyMask (mask);
    // Any nonzero mask marks the slot dirty.
    setSlotDirtyFlag (slot, mask != 0);
}

void KorvaAudioProcessor::setSlotDirtyFlag (int slot, bool isDirty) noexcept
{
    // Takes an index that its callers have already clamped; nothing here clamps it.
    if (slots[(size_t) slot].exchangeDirty (isDirty))
        bumpStateChangeCounter();
}

void KorvaAudioProcessor::bumpStateChangeCounter() noexcept
{
    stateChangeCounter.fetch_add (1, std::memory_order_acq_rel);
    // Each bump also requests the poller. Bumps that land between two ticks therefore reach the
    // message thread as a single call.
    poller.request();
}

//==============================================================================
bool KorvaAudioProcessor::getUiAdvPanelOpen() const
{
    const juce::ScopedLock sl (processorLock);
    return uiAdvPanelOpen;
}

void KorvaAudioProcessor::setUiAdvPanelOpen (bool isOpen)
{
    const juce::ScopedLock sl (processorLock);
    uiAdvPanelOpen = isOpen;
}
