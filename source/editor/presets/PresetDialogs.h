#pragma once

#include <juce_core/juce_core.h>

// Texts of the dialogs that preset loading, saving and deleting show. An empty cancel text means
// the dialog has only its confirm button.
struct PresetDialogText
{
    juce::String title, message, confirmText, cancelText;

    bool operator== (const PresetDialogText& other) const
    {
        return title == other.title && message == other.message && confirmText == other.confirmText
               && cancelText == other.cancelText;
    }
};

namespace PresetDialogs
{
// The name dialog of a save, which brings its own "SAVE" and "CANCEL" buttons.
inline constexpr const char* saveTitle = "Save Preset";
inline constexpr const char* saveNamePrompt = "Enter a name for the new preset";

PresetDialogText invalidName();
PresetDialogText overwrite (const juce::String& name);
PresetDialogText presetNotSaved();
PresetDialogText saveFailed();
PresetDialogText nothingSelected();
PresetDialogText factoryNotDeletable();
PresetDialogText confirmDelete (const juce::String& displayName);
PresetDialogText deleteFailed();
PresetDialogText presetNotLoaded();
} // namespace PresetDialogs
