// The default preset, loaded once per instance: when the host starts playback or the editor first
// opens, unless a saved host state was restored first.
#include "KorvaAudioProcessor.h"

namespace
{
constexpr int applyGuardMs = 300;
constexpr const char* factoryPrefix = "Factory/";

using SpinLockHold = juce::SpinLock::ScopedLockType;

// "Factory/Default", else "Default", else the first factory preset, else the first preset at all.
juce::String chooseDefaultPresetKey (const PresetLibrary& library)
{
    for (const auto* key : { "Factory/Default", "Default" })
        if (library.resolvePresetFile (key).existsAsFile())
            return key;

    const auto keys = library.listPresets();

    for (const auto& key : keys)
        if (key.startsWithIgnoreCase (factoryPrefix))
            return key;

    return keys.isEmpty() ? juce::String() : keys[0];
}
} // namespace

void KorvaAudioProcessor::loadDefaultPresetOnce()
{
    const juce::ScopedLock sl (processorLock);

    if (defaultPresetAttempted.exchange (true))
        return;

    if (hostStateRestored.load() || presetLibrary == nullptr)
        return;

    const auto key = chooseDefaultPresetKey (*presetLibrary);

    if (key.isEmpty())
        return;

    const auto file = presetLibrary->resolvePresetFile (key);

    if (file.getFullPathName().isEmpty() || ! file.existsAsFile())
        return;

    applyGuard.open (applyGuardMs);
    presetLibrary->loadPresetFile (file);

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

void KorvaAudioProcessor::startDefaultPresetTimer()
{
    if (! defaultPresetAttempted.load (std::memory_order_acquire))
        defaultPresetTimer.startTimer (1);
}

void KorvaAudioProcessor::DefaultPresetTimer::timerCallback()
{
    stopTimer();
    owner->loadDefaultPresetOnce();
}
