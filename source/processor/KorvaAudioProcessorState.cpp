// Host state save and restore: both comparison slots, the active slot, Bypass and editor flags.
#include "KorvaAudioProcessor.h"

#include "state/HostState.h"

namespace
{
constexpr int applyGuardMs = 300;
constexpr int shortcutsEnabledBit = 1;
constexpr int shortcutsFromSettingsFileBit = 2;

using SpinLockHold = juce::SpinLock::ScopedLockType;
} // namespace

bool KorvaAudioProcessor::isBypassOn() const noexcept
{
    const auto* bypass = parameters.getParameter (ParameterIds::bypass);
    return bypass != nullptr && bypass->getValue() > 0.5f;
}

void KorvaAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    const juce::ScopedLock sl (processorLock);
    HostState::Snapshot snapshot;
    snapshot.isStateA = isStateAActive();
    snapshot.globalBypassOn = isBypassOn();
    snapshot.uiAdvPanelOpen = uiAdvPanelOpen;
    snapshot.uiShortcutsEnabled = getUiShortcutsEnabled();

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
        captureCurrentState (slots[(size_t) activeSlot()].stateBlob);

        for (size_t i = 0; i < slots.size(); ++i)
            snapshot.stateBlobs[i] = slots[i].stateBlob;
    }

    {
        const SpinLockHold hold (keyAndBaselineLock);

        for (size_t i = 0; i < slots.size(); ++i)
            snapshot.baselineBlobs[i] = slots[i].baselineBlob;
    }

    copyXmlToBinary (HostState::write (snapshot), destData);
}

void KorvaAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    // A host must never see an exception, whatever it hands us; everything that can fail on bad
    // data happens while reading, before anything changes.
    try
    {
        const juce::ScopedLock sl (processorLock);
        auto restore = HostState::read (data, sizeInBytes, parameters, isBypassOn());

        if (restore.has_value())
            applyRestore (*restore);
    }
    catch (...)
    {
    }
}

void KorvaAudioProcessor::applyRestore (HostState::Restore& restore)
{
    hostStateRestored.store (true, std::memory_order_release);
    applyGuard.open (applyGuardMs);

    {
        const SpinLockHold hold (blobLock);

        for (size_t i = 0; i < slots.size(); ++i)
            std::swap (slots[i].stateBlob, restore.slots[i].stateBlob);
    }

    isStateA.store (restore.activeSlot == 0, std::memory_order_release);

    if (! restore.isLegacy)
    {
        uiAdvPanelOpen = restore.uiAdvPanelOpen;
        const auto wanted = restore.uiShortcutsEnabled ? shortcutsEnabledBit : 0;
        auto current = shortcutFlags.load();

        // A shortcut setting taken from the user's settings file stays in force.
        while ((current & shortcutsFromSettingsFileBit) == 0 && ! shortcutFlags.compare_exchange_weak (current, wanted))
        {
        }
    }

    juce::MemoryBlock activeBlob;
    {
        const SpinLockHold hold (blobLock);
        activeBlob = slots[(size_t) restore.activeSlot].stateBlob;
    }

    applyStateBlob (activeBlob);

    if (auto* bypass = parameters.getParameter (ParameterIds::bypass))
        bypass->setValueNotifyingHost (restore.bypassOn ? 1.0f : 0.0f);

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
