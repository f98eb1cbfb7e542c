#pragma once

#include "PresetDialogs.h"

#include <juce_core/juce_core.h>

class PresetLibrary;

// The decisions of deleting the selected user preset; the editor wires them to its dialogs.

enum class DeleteRequest { nothingSelected, factoryPreset, confirm };

DeleteRequest classifyDeleteRequest (const juce::String& selectedKey);

// The dialog a delete request opens: a refusal, or the confirmation naming the preset.
PresetDialogText deleteRequestDialog (const juce::String& selectedKey);

// Deletes the preset of the key captured when the confirmation opened (never the one selected
// by then). True when the preset is gone: deleted now or already missing. False, with the file
// left alone, without a library, for a file outside the user folder or when the deletion fails.
bool deleteUserPresetFile (const PresetLibrary* library, const juce::String& capturedKey);
