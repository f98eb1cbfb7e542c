#include "KorvaAudioProcessorEditor.h"

// Placeholders until the preset browser, loading and the slot menu are wired in.
void KorvaAudioProcessorEditor::buildPresetList()                  { presetListBuilt = true; }
void KorvaAudioProcessorEditor::loadPresetByName (const juce::String&) {}
void KorvaAudioProcessorEditor::showPresetBrowser()                {}
void KorvaAudioProcessorEditor::closePresetBrowser()               {}
bool KorvaAudioProcessorEditor::browserLockedOut() const           { return false; }
void KorvaAudioProcessorEditor::startBrowserLockout()              {}
void KorvaAudioProcessorEditor::setMenuHoverLock()                 {}
void KorvaAudioProcessorEditor::showStateMenu (int, juce::Button&) {}
void KorvaAudioProcessorEditor::closeStateMenu()                   {}
void KorvaAudioProcessorEditor::readSlotNames()                    {}
void KorvaAudioProcessorEditor::refreshSlotName (int)              {}
void KorvaAudioProcessorEditor::refreshSlotBaseline (int)          {}
void KorvaAudioProcessorEditor::flashSlotButton (int)              {}
void KorvaAudioProcessorEditor::updatePresetDisplay()              {}
