#pragma once

#include <juce_core/juce_core.h>

class PresetLibrary;

// What the preset display shows for the active slot.

// The slot's preset name: the label of its key, or "Default" for an empty key.
juce::String slotPresetName (const juce::String& key);

// The display text: the name between two spaces, with " *" after it when the slot is modified.
juce::String slotDisplayText (const juce::String& key, bool isDirty);

// True when the slot names a preset whose file is gone (deleted or moved outside the editor);
// the editor then forgets the key. Never true without a library or for an empty key.
bool isSlotPresetMissing (const PresetLibrary* library, const juce::String& key);
