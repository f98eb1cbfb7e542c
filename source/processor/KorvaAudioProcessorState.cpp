// Host state save and restore: both comparison slots, the active slot, Bypass and the editor flags.
#include "KorvaAudioProcessor.h"

#include "state/HostState.h"

namespace
{
constexpr int shortcutsEnabledBit = 1;
constexpr int shortcutsFromSettingsFileBit = 2;
} // namespace

void KorvaAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    const juce::ScopedLock sl (slotStore.getLock());
    HostState::Snapshot snapshot;
    snapshot.uiAdvPanelOpen = uiAdvPanelOpen;
    snapshot.uiShortcutsEnabled = getUiShortcutsEnabled();
    slotStore.fillSnapshot (snapshot);
    copyXmlToBinary (HostState::write (snapshot), destData);
}

void KorvaAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    // A host must never see an exception, whatever it hands us; everything that can fail on bad
    // data happens while reading, before anything changes.
    try
    {
        const juce::ScopedLock sl (slotStore.getLock());
        const auto* bypass = parameters.getParameter (ParameterIds::bypass);
        auto restore = HostState::read (data, sizeInBytes, parameters, bypass != nullptr && bypass->getValue() > 0.5f);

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

    slotStore.restore (restore);
}

bool KorvaAudioProcessor::getUiAdvPanelOpen() const
{
    const juce::ScopedLock sl (slotStore.getLock());
    return uiAdvPanelOpen;
}

void KorvaAudioProcessor::setUiAdvPanelOpen (bool isOpen)
{
    const juce::ScopedLock sl (slotStore.getLock());
    uiAdvPanelOpen = isOpen;
}
