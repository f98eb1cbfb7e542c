// The default preset, loaded once per instance: when the host starts playback or the editor first
// opens, unless a saved host state was restored first.
#include "KorvaAudioProcessor.h"

#include "presets/PresetKeys.h"

namespace
{
constexpr const char* factoryPrefix = "Factory/";

// "Factory/Default", else "Default", else the first factory preset, else the first preset at all.
juce::String chooseDefaultPresetKey (const PresetLibrary& library)
{
    for (const auto* key : { defaultPresetKey, fallbackPresetKey })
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
    const juce::ScopedLock sl (slotStore.getLock());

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

    slotStore.loadIntoBothSlots (key, [this, &file] { presetLibrary->loadPresetFile (file); });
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
