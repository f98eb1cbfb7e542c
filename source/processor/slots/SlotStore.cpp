/*
 * Keeps two comparison slots in step with the live parameter state. For each slot it holds a
 * serialised state blob, a preset key and a baseline record, and it tracks which slot is live.
 * Switching, storing, copying, resetting and host restore all normalise blobs through StateTrees.
 * When a blob is pushed into the live state, the apply guard is open, so the resulting parameter
 * callbacks are not counted as edits. noteParameterChange and refreshDirtyMask compare live values
 * with the active slot's atomic baseline values to keep its dirty mask and flag current. Visible
 * changes bump the state-change counter, which also calls requestRefresh.
 */
#include "SlotStore.h"

#include "BaselineSnapshot.h"
#include "DirtyCompare.h"
#include "../ParameterIds.h"
#include "../presets/PresetKeys.h"
#include "../state/StateFormat.h"
#include "../state/StateTrees.h"

namespace
{
// Milliseconds passed to applyGuard.open. The longer value covers replacing the whole live state,
// and the shorter one covers capturing a baseline.
constexpr int applyGuardMs = 300;
constexpr int rebaseGuardMs = 150;

using SpinLockHold = juce::SpinLock::ScopedLockType;

// JUCE's copy of an empty block hands a null pointer to memcpy; an empty source empties instead.
void copyBlob (juce::MemoryBlock& destination, const juce::MemoryBlock& source)
{
    if (source.isEmpty())
        destination.reset();
    else
        destination = source;
}
} // namespace

SlotStore::SlotStore (juce::AudioProcessorValueTreeState& parametersToUse, std::function<void()> requestRefreshToUse,
                      std::function<bool (const juce::String&)> presetExistsToUse)
    : parameters (parametersToUse),
      requestRefresh (std::move (requestRefreshToUse)),
      presetExists (std::move (presetExistsToUse))
{
    // Parameter pointers are looked up once, so noteParameterChange can read values without a
    // lookup. A missing identifier stays null; it reads as 0 there and is skipped in
    // refreshDirtyMask.
    for (size_t i = 0; i < TrackedParameters::ids.size(); ++i)
        trackedParameters[i] = parameters.getParameter (TrackedParameters::ids[i]);
}

//==============================================================================
void SlotStore::initialise()
{
    const juce::ScopedLock sl (lock);

    // State blobs are captured only on the first call. Later calls keep the slots' blobs but still
    // clear their keys and baselines.
    if (! slotsInitialised)
    {
        for (auto& slot : slots)
            captureCurrentState (slot.stateBlob);

        slotsInitialised = true;
    }

    {
        const SpinLockHold hold (keyAndBaselineLock);

        for (auto& slot : slots)
        {
            slot.presetKey.clear();
            slot.baselineBlob.reset();
        }
    }

    for (int slot = 0; slot < 2; ++slot)
    {
        // Both baselines come from the live parameters, whichever slot is active, so neither slot
        // is dirty afterwards.
        captureSlotBaseline (slot);
        slots[(size_t) slot].setDirtyMask (0);
        setSlotDirtyFlag (slot, false);
    }
}

void SlotStore::prepare()
{
    const juce::ScopedLock sl (lock);
    const SpinLockHold hold (blobLock);

    // Before the first initialisation every blob is replaced. After that, only empty blobs are
    // filled, so a blob restored from the host is kept.
    for (auto& slot : slots)
        if (! slotsInitialised || slot.stateBlob.isEmpty())
            captureCurrentState (slot.stateBlob);

    slotsInitialised = true;
}

//==============================================================================
void SlotStore::captureCurrentState (juce::MemoryBlock& destination)
{
    // A stored blob is always migrated to the current sidechain scale and stripped of
    // slot-independent state before it is serialised.
    auto tree = parameters.copyState();
    StateTrees::migrateSidechainFilterScale (tree);
    StateTrees::stripSlotIndependentState (tree);
    StateTrees::serialiseStateTree (tree, destination);
}

bool SlotStore::isValidStateBlob (const juce::MemoryBlock& blob) const
{
    return StateTrees::parseStateBlobOfType (blob, parameters.state.getType()).isValid();
}

bool SlotStore::applyBlobToLiveState (const juce::MemoryBlock& blob)
{
    // The guard opens before parsing, so parameter changes from replaceLiveState are ignored by
    // noteParameterChange. It is cleared on both the failure path and the success path.
    applyGuard.open (applyGuardMs);
    const auto current = parameters.copyState();
    auto tree = StateTrees::parseStateBlobOfType (blob, parameters.state.getType());

    if (! tree.isValid())
    {
        applyGuard.clear();
        return false;
    }

    StateTrees::migrateSidechainFilterScale (tree);
    StateTrees::stripSlotIndependentState (tree);
    // The live bypass element is copied into the incoming tree, so applying a slot does not change
    // the global bypass.
    StateTrees::copyParamElement (current, tree, ParameterIds::bypass);

    StateTrees::replaceLiveState (parameters, tree);   // under the parameter state's own lock

    applyGuard.clear();
    return true;
}

bool SlotStore::getSlotState (int slot, juce::MemoryBlock& destination)
{
    const juce::ScopedLock sl (lock);
    slot = clampSlot (slot);

    // The stored blob is returned only for the inactive slot. The active slot's stored blob can
    // lag behind live edits, so the live state is captured instead.
    if (slot != activeSlot())
    {
        juce::MemoryBlock copy;
        {
            const SpinLockHold hold (blobLock);
            copyBlob (copy, slots[(size_t) slot].stateBlob);
        }

        destination = std::move (copy);
        return isValidStateBlob (destination);
    }

    captureCurrentState (destination);
    return isValidStateBlob (destination);
}

bool SlotStore::storeSlotState (int slot, const juce::MemoryBlock& blob)
{
    const juce::ScopedLock sl (lock);
    slot = clampSlot (slot);

    // An incoming blob is normalised the same way as captured state, so a blob in the former
    // filter scale is migrated once, on store.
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

    // Storing into the active slot also makes that state live, and the result is then whether
    // applying it succeeded.
    if (slot == activeSlot())
        return applyBlobToLiveState (prepared);

    return true;
}

bool SlotStore::applyStateBlob (const juce::MemoryBlock& blob)
{
    const juce::ScopedLock sl (lock);
    // An empty blob is refused without opening the guard.
    return ! blob.isEmpty() && applyBlobToLiveState (blob);
}

void SlotStore::switchToSlot (int target)
{
    const juce::ScopedLock sl (lock);
    const auto source = activeSlot();

    if (source == target)
        return;

    {
        const SpinLockHold hold (blobLock);
        // The outgoing slot saves the live state before anything changes it. An empty target is
        // filled with the same state, so switching to an unused slot leaves the sound unchanged.
        captureCurrentState (slots[(size_t) source].stateBlob);

        if (slots[(size_t) target].stateBlob.isEmpty())
            captureCurrentState (slots[(size_t) target].stateBlob);
    }

    juce::MemoryBlock targetBlob;
    {
        const SpinLockHold hold (blobLock);
        copyBlob (targetBlob, slots[(size_t) target].stateBlob);
    }

    // The active flag flips before the apply, so a dirty refresh requested by the apply's
    // parameter changes recomputes the target slot's mask.
    isStateA.store (target == 0, std::memory_order_release);

    if (! targetBlob.isEmpty())
        applyBlobToLiveState (targetBlob);

    slotsInitialised = true;
    applyGuard.clear();
    bumpStateChangeCounter();
}

//==============================================================================
bool SlotStore::resetSlotToDefault (int slot)
{
    const juce::ScopedLock sl (lock);
    slot = clampSlot (slot);

    // The tree starts as a copy of the live tree, so its structure matches, and every parameter is
    // reset to its default. It is stamped with the current filter version before storeSlotState
    // runs its migration on it.
    auto tree = parameters.copyState();
    StateTrees::resetTreeToDefaults (tree, parameters);
    tree.setProperty (StateFormat::filterVersionProperty, StateFormat::filterVersion, nullptr);
    StateTrees::stripSlotIndependentState (tree);

    juce::MemoryBlock defaults;

    if (! StateTrees::serialiseStateTree (tree, defaults) || ! storeSlotState (slot, defaults))
        return false;

    // The active slot is now playing the defaults, so its baseline is captured from the live
    // parameters. An inactive slot gets no baseline, which sets its baseline values to 0.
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

bool SlotStore::copySlotState (int sourceSlot, int targetSlot)
{
    const juce::ScopedLock sl (lock);
    sourceSlot = clampSlot (sourceSlot);
    targetSlot = clampSlot (targetSlot);

    // Copying a slot onto itself succeeds without any change.
    if (sourceSlot == targetSlot)
        return true;

    juce::MemoryBlock blob;

    if (! getSlotState (sourceSlot, blob))
        return false;

    const auto baseline = getSlotBaselineValues (sourceSlot);

    if (! storeSlotState (targetSlot, blob))
        return false;

    // The source's key, dirty flag and baseline values go with the state, so the target shows the
    // same preset and modified status.
    setSlotPreset (targetSlot, getSlotPresetKey (sourceSlot), isSlotDirty (sourceSlot), slotHasBaseline (sourceSlot),
                   { baseline.begin(), baseline.end() });
    return true;
}

void SlotStore::setSlotPreset (int slot, const juce::String& key, bool dirty, bool hasBaseline,
                               const std::vector<float>& baselineValues)
{
    const juce::ScopedLock sl (lock);
    slot = clampSlot (slot);
    auto presetKey = normalisePresetId (key);

    // An empty or unknown key falls back to the default key if that preset exists, and otherwise
    // to the fallback key. This check runs only when a presetExists callback was given; without
    // one, the normalised key is kept.
    if (presetExists != nullptr && (presetKey.isEmpty() || ! presetExists (presetKey)))
        presetKey = presetExists (defaultPresetKey) ? defaultPresetKey : fallbackPresetKey;

    setSlotPresetKey (slot, presetKey);

    if (hasBaseline)
    {
        // The record clamps the values to 0..1 and writes 0 for missing entries;
        // setSlotBaselineBlob then reads it back into the slot's atomic values.
        setSlotBaselineBlob (slot, BaselineSnapshot::writeBaselineFromValues (baselineValues));
        // A dirty slot gets only bit 0, which is enough for a non-zero mask. refreshDirtyMask
        // later recomputes the full mask for the active slot.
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
TrackedParameters::Values SlotStore::getSlotBaselineValues (int slot) const noexcept
{
    // The slot's atomic values are read without taking the lock.
    return slots[(size_t) clampSlot (slot)].getBaselineValues();
}

bool SlotStore::slotHasBaseline (int slot) const
{
    const juce::ScopedLock sl (lock);
    const SpinLockHold hold (keyAndBaselineLock);
    return ! slots[(size_t) clampSlot (slot)].baselineBlob.isEmpty();
}

void SlotStore::captureSlotBaseline (int slot)
{
    const juce::ScopedLock sl (lock);
    slot = clampSlot (slot);
    auto& target = slots[(size_t) slot];

    // The guard is open while the record and values are replaced, so noteParameterChange does not
    // compare a change against a half-written baseline.
    applyGuard.open (rebaseGuardMs);
    auto record = BaselineSnapshot::writeBaselineFromParameters (parameters);
    {
        const SpinLockHold hold (keyAndBaselineLock);
        target.baselineBlob = std::move (record);
    }

    // The record and the atomic values both come from the live parameters, so the slot is clean
    // afterwards.
    target.setBaselineValues (TrackedParameters::currentValues (parameters));
    target.setDirtyMask (0);
    setSlotDirtyFlag (slot, false);
    applyGuard.clear();
    bumpStateChangeCounter();
}

void SlotStore::setSlotBaselineBlob (int slot, const juce::MemoryBlock& blob)
{
    const juce::ScopedLock sl (lock);
    slot = clampSlot (slot);
    {
        const SpinLockHold hold (keyAndBaselineLock);
        copyBlob (slots[(size_t) slot].baselineBlob, blob);
    }

    // The values are read from the caller's blob after the spin lock is released. An empty record
    // leaves every value at 0. An unreadable entry leaves it and every later value at 0.
    loadSlotBaselineValues (slot, blob);
    bumpStateChangeCounter();
}

void SlotStore::loadSlotBaselineValues (int slot, const juce::MemoryBlock& blob)
{
    TrackedParameters::Values values {};
    BaselineSnapshot::readBaselineLeniently (blob, values);
    slots[(size_t) clampSlot (slot)].setBaselineValues (values);
}

juce::MemoryBlock SlotStore::getSlotBaselineBlob (int slot) const
{
    const juce::ScopedLock sl (lock);
    const SpinLockHold hold (keyAndBaselineLock);
    return slots[(size_t) clampSlot (slot)].baselineBlob;
}

//==============================================================================
void SlotStore::setSlotPresetKey (int slot, const juce::String& key)
{
    // A key the host state could not carry is kept as no key, so every save reads back.
    const auto storable = xmlCanCarry (key) ? key : juce::String();

    const juce::ScopedLock sl (lock);
    bool changed = false;
    {
        const SpinLockHold hold (keyAndBaselineLock);
        auto& stored = slots[(size_t) clampSlot (slot)].presetKey;
        // Only a real change of key bumps the counter.
        changed = stored != storable;
        stored = storable;
    }

    if (changed)
        bumpStateChangeCounter();
}

juce::String SlotStore::getSlotPresetKey (int slot) const
{
    const juce::ScopedLock sl (lock);
    const SpinLockHold hold (keyAndBaselineLock);
    return slots[(size_t) clampSlot (slot)].presetKey;
}

void SlotStore::setSlotDirtyMask (int slot, juce::uint32 mask)
{
    const juce::ScopedLock sl (lock);
    slot = clampSlot (slot);
    slots[(size_t) slot].setDirtyMask (mask);
    // The flag follows whether any bit is set.
    setSlotDirtyFlag (slot, mask != 0);
}

void SlotStore::setSlotDirtyFlag (int slot, bool isDirty) noexcept
{
    // exchangeDirty reports whether the flag flipped, and only a flip bumps the counter.
    if (slots[(size_t) slot].exchangeDirty (isDirty))
        bumpStateChangeCounter();
}

void SlotStore::bumpStateChangeCounter() noexcept
{
    // The bump runs on whichever thread made the change, including the listener's, so
    // requestRefresh can be called from any thread.
    stateChangeCounter.fetch_add (1, std::memory_order_acq_rel);
    requestRefresh();
}

//==============================================================================
void SlotStore::loadIntoBothSlots (const juce::String& key, const std::function<void()>& load)
{
    const juce::ScopedLock sl (lock);
    // The guard opens before load() runs, so the preset's parameter changes are not counted as
    // edits.
    applyGuard.open (applyGuardMs);
    load();

    // Slot A becomes active, and both slots receive the freshly loaded state.
    isStateA.store (true, std::memory_order_release);
    {
        const SpinLockHold hold (blobLock);

        for (auto& slot : slots)
            captureCurrentState (slot.stateBlob);
    }
    slotsInitialised = true;

    for (int slot = 0; slot < 2; ++slot)
        setSlotPresetKey (slot, key);

    for (int slot = 0; slot < 2; ++slot)
        captureSlotBaseline (slot);

    for (int slot = 0; slot < 2; ++slot)
    {
        slots[(size_t) slot].setDirtyMask (0);
        setSlotDirtyFlag (slot, false);
    }

    applyGuard.clear();
    bumpStateChangeCounter();
}

//==============================================================================
bool SlotStore::isBypassOn() const noexcept
{
    const auto* bypass = parameters.getParameter (ParameterIds::bypass);
    return bypass != nullptr && bypass->getValue() > 0.5f;
}

void SlotStore::fillSnapshot (HostState::Snapshot& snapshot)
{
    const juce::ScopedLock sl (lock);
    snapshot.isStateA = isStateAActive();
    snapshot.globalBypassOn = isBypassOn();

    {
        const SpinLockHold hold (keyAndBaselineLock);

        for (size_t i = 0; i < slots.size(); ++i)
            snapshot.presetKeys[i] = slots[i].presetKey;
    }

    for (size_t i = 0; i < slots.size(); ++i)
    {
        snapshot.dirty[i] = slots[i].isDirty();
        snapshot.dirtyMasks[i] = slots[i].getDirtyMask();
    }

    {
        const SpinLockHold hold (blobLock);
        // The active slot's blob is refreshed from the live state first, so the save includes the
        // current edits.
        captureCurrentState (slots[(size_t) activeSlot()].stateBlob);

        for (size_t i = 0; i < slots.size(); ++i)
            copyBlob (snapshot.stateBlobs[i], slots[i].stateBlob);
    }

    {
        const SpinLockHold hold (keyAndBaselineLock);

        for (size_t i = 0; i < slots.size(); ++i)
            copyBlob (snapshot.baselineBlobs[i], slots[i].baselineBlob);
    }
}

void SlotStore::restore (HostState::Restore& restore)
{
    const juce::ScopedLock sl (lock);
    applyGuard.open (applyGuardMs);

    {
        const SpinLockHold hold (blobLock);

        // The blobs are swapped rather than copied. The store takes over the restored blobs, and
        // the restore record gets the previous ones.
        for (size_t i = 0; i < slots.size(); ++i)
            std::swap (slots[i].stateBlob, restore.slots[i].stateBlob);
    }

    isStateA.store (restore.activeSlot == 0, std::memory_order_release);

    juce::MemoryBlock activeBlob;
    {
        const SpinLockHold hold (blobLock);
        copyBlob (activeBlob, slots[(size_t) restore.activeSlot].stateBlob);
    }

    // applyStateBlob ignores an empty blob and leaves the live state as it was.
    applyStateBlob (activeBlob);

    // The host hears of Bypass only when it changes: an exact restore is no edit.
    if (auto* bypass = parameters.getParameter (ParameterIds::bypass))
        if (const auto wanted = restore.bypassOn ? 1.0f : 0.0f; bypass->getValue() != wanted)
            bypass->setValueNotifyingHost (wanted);

    // Keys, baselines and dirty masks are taken as saved, and each dirty flag follows its saved
    // mask rather than a fresh comparison.
    for (int slot = 0; slot < 2; ++slot)
    {
        const auto& record = restore.slots[(size_t) slot];
        setSlotPresetKey (slot, record.presetKey);
        setSlotBaselineBlob (slot, record.baselineBlob);
        setSlotDirtyMask (slot, record.dirtyMask);
    }

    slotsInitialised = true;
    applyGuard.clear();
    bumpStateChangeCounter();
}

//==============================================================================
bool SlotStore::parameterValuesMatch (const juce::String& identifier, float a, float b) noexcept
{
    return DirtyCompare::parameterValuesMatch (parameters, identifier, a, b);
}

void SlotStore::requestDirtyRefresh() noexcept
{
    refreshRequested.store (true, std::memory_order_release);
    requestRefresh();
}

void SlotStore::noteParameterChange (const juce::String& parameterID)
{
    const auto index = TrackedParameters::indexOf (parameterID);

    // An untracked identifier (index -1), or any change while the guard is open, only requests a
    // refresh.
    if (index >= 0 && ! applyGuard.isOpen())
    {
        const auto slot = activeSlot();
        auto& target = slots[(size_t) slot];
        const auto* parameter = trackedParameters[(size_t) index];
        // A parameter missing from the state compares as 0.
        const auto current = parameter != nullptr ? parameter->getValue() : 0.0f;
        const auto matches = parameterValuesMatch (parameterID, current, target.getBaselineValue (index));
        // The bit is set or cleared atomically, and the flag follows the resulting mask. The
        // counter is bumped only when the flag flips.
        const auto mask = target.updateDirtyBit (index, ! matches);

        if (target.exchangeDirty (mask != 0))
            bumpStateChangeCounter();
    }

    // A full refresh is requested every time, so changes skipped by the guard are still accounted
    // for later.
    requestDirtyRefresh();
}

void SlotStore::refreshDirtyMask()
{
    // exchange clears the request, so several requests made before a run coalesce into one
    // recompute.
    if (! refreshRequested.exchange (false, std::memory_order_acq_rel))
        return;

    const juce::ScopedLock sl (lock);
    const auto slot = activeSlot();
    auto& target = slots[(size_t) slot];
    juce::uint32 mask = 0;

    // Missing parameters leave their bit clear. For example, if only attack (index 2) and mix
    // (index 9) differ, the mask is 4 + 512 = 516.
    for (size_t i = 0; i < trackedParameters.size(); ++i)
        if (const auto* parameter = trackedParameters[i])
            if (! parameterValuesMatch (TrackedParameters::ids[i], parameter->getValue(), target.getBaselineValue ((int) i)))
                mask |= (juce::uint32) 1 << i;

    target.setDirtyMask (mask);
    setSlotDirtyFlag (slot, mask != 0);
}
