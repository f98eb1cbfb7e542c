#pragma once

#include "PresetDialogs.h"
#include "processor/presets/PresetSaveResult.h"

#include <juce_core/juce_core.h>

#include <optional>

class PresetLibrary;

// The decisions of saving the current sound as a user preset; the editor wires them to its dialogs.

// "My Preset", or the display name of the selected preset unless that is empty or "Factory/Default".
juce::String defaultSaveName (const juce::String& selectedKey);

// The user preset file of a cleaned name: "User/<name>.tav" when it exists, else a ".tav" file
// directly in the user folder whose name matches ignoring case (the browser shows only one of
// names that differ in case, so saving beside it would make a preset nobody can pick). A file
// with an empty path when there is none.
juce::File findExistingUserPreset (const PresetLibrary& library, const juce::String& cleanedName);

struct SaveNameCheck
{
    enum class Outcome { invalidName, askToOverwrite, save };

    Outcome outcome = Outcome::invalidName;
    juce::String name;          // the name to save under: the existing preset's own when overwriting
    juce::File existingFile;    // the file an overwrite replaces
};

// What a typed name leads to: an unusable name (empty, nothing left after cleaning, or a key the
// library refuses such as "a..b"), a question before overwriting an existing user preset, or a save.
SaveNameCheck checkSaveName (const PresetLibrary& library, const juce::String& typedName);

// Saves under the checked name. An overwritten file whose name differs from the written one only
// in the case of its extension is removed after a successful save, so one preset file remains.
PresetSaveResult savePresetAs (PresetLibrary& library, const SaveNameCheck& check, juce::String& savedKey);

// The dialog for a failed save; nothing for a successful one.
std::optional<PresetDialogText> dialogForSaveResult (const PresetSaveResult& result);
