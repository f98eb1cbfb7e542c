/*
 * Decides whether a delete request is refused, picks the dialog it shows and deletes the file once
 * the user confirms. classifyDeleteRequest drives deleteRequestDialog, and deleteUserPresetFile
 * runs afterwards on the key captured when the dialog opened.
 */
#include "PresetDeleteFlow.h"

#include "PresetKeyNames.h"
#include "processor/presets/PresetLibrary.h"

DeleteRequest classifyDeleteRequest (const juce::String& selectedKey)
{
    const auto key = selectedKey.trim();

    if (key.isEmpty())
        return DeleteRequest::nothingSelected;

    // Keys that isFactoryPresetPath rejects, bare names and "User/" keys alike, go to
    // confirmation.
    return isFactoryPresetPath (key) ? DeleteRequest::factoryPreset : DeleteRequest::confirm;
}

PresetDialogText deleteRequestDialog (const juce::String& selectedKey)
{
    switch (classifyDeleteRequest (selectedKey))
    {
        case DeleteRequest::nothingSelected: return PresetDialogs::nothingSelected();
        case DeleteRequest::factoryPreset:   return PresetDialogs::factoryNotDeletable();
        case DeleteRequest::confirm:         break;
    }

    // The dialog names the label after the last '/', taken from the trimmed key.
    return PresetDialogs::confirmDelete (presetDisplayName (selectedKey.trim()));
}

bool deleteUserPresetFile (const PresetLibrary* library, const juce::String& capturedKey)
{
    if (library == nullptr)
        return false;

    const auto file = library->resolvePresetFile (capturedKey.trim());

    // A key that resolves to no file, or to a file that is already gone, counts as deleted.
    if (file == juce::File() || ! file.existsAsFile())
        return true;

    // Only a file inside the user folder is ever deleted.
    return file.isAChildOf (library->getUserFolder()) && file.deleteFile();
}
