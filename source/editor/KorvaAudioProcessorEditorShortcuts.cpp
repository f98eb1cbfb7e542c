#include "KorvaAudioProcessorEditor.h"

// Placeholder until the shortcut setting is wired in.
void KorvaAudioProcessorEditor::toggleShortcuts() {}

void KorvaAudioProcessorEditor::syncShortcutsButton()
{
    shortcutsButton.setToggleState ((processor.getShortcutFlagWord() & 1) != 0, juce::dontSendNotification);
    shortcutsButton.repaint();
}
