#include "KorvaAudioProcessorEditor.h"

#include "kit/shortcuts/ShortcutFlagFile.h"

// Flips the setting, keeps it in the user's settings file and hands it to the other open
// instances of the same plug-in format.
void KorvaAudioProcessorEditor::toggleShortcuts()
{
    tavUiShortcuts::toggleShortcutFlag (processor.getShortcutFlagWord(), processor.wrapperType);
    syncShortcutsButton();
}

void KorvaAudioProcessorEditor::syncShortcutsButton()
{
    shortcutsButton.setToggleState ((processor.getShortcutFlagWord() & tavUiShortcuts::enabledBit) != 0,
                                    juce::dontSendNotification);
    shortcutsButton.repaint();
}
