/*
 * Supports the save dialog: the name it proposes, a check of the typed name against the user
 * folder, the save itself and the dialog for a failed result. checkSaveName feeds savePresetAs,
 * whose result goes to dialogForSaveResult.
 */
#include "PresetSaveFlow.h"

#include "PresetKeyNames.h"
#include "processor/presets/PresetFolderFiles.h"
#include "processor/presets/PresetLibrary.h"
#include "processor/state/StateFormat.h"

juce::String defaultSaveName (const juce::String& selectedKey)
{
    const auto key = selectedKey.trim();

    // An empty selection and "Factory/Default" (case ignored) both propose "My Preset"; any other
    // key proposes its label.
    if (key.isEmpty() || key.equalsIgnoreCase ("Factory/Default"))
        return "My Preset";

    return presetDisplayName (key);
}

juce::File findExistingUserPreset (const PresetLibrary& library, const juce::String& cleanedName)
{
    // The exact path is tried first, then the user folder's preset files are matched by name with
    // case ignored.
    const auto exact = library.resolvePresetFile ("User/" + cleanedName);

    if (exact.existsAsFile())
        return exact;

    for (const auto& file : PresetFolderFiles::find (library.getUserFolder(), false))
        if (file.getFileExtension().equalsIgnoreCase (StateFormat::presetFileExtension)
            && file.getFileNameWithoutExtension().equalsIgnoreCase (cleanedName))
            return file;

    return {};
}

SaveNameCheck checkSaveName (const PresetLibrary& library, const juce::String& typedName)
{
    // A blank name gives a default SaveNameCheck, as does a name that sanitises to nothing or
    // resolves to no file; the sanitiser's error text is dropped.
    if (typedName.trim().isEmpty())
        return {};

    juce::String error;
    const auto cleaned = sanitisePresetName (typedName, error);

    if (cleaned.isEmpty() || library.resolvePresetFile ("User/" + cleaned) == juce::File())
        return {};

    const auto existing = findExistingUserPreset (library, cleaned);

    // The overwrite question uses the stored file's own name, with its case, and not the typed
    // one.
    if (existing != juce::File())
        return { SaveNameCheck::Outcome::askToOverwrite, existing.getFileNameWithoutExtension(), existing };

    return { SaveNameCheck::Outcome::save, cleaned, {} };
}

PresetSaveResult savePresetAs (PresetLibrary& library, const SaveNameCheck& check, juce::String& savedKey)
{
    const auto result = library.saveUserPreset (check.name, savedKey);

    // After a successful save, the previously found file is deleted only when the saved key
    // resolves to a different file, so the old and new copies do not both remain.
    if (result.wasSaved() && check.existingFile.existsAsFile()
        && check.existingFile != library.resolvePresetFile (savedKey))
        check.existingFile.deleteFile();

    return result;
}

std::optional<PresetDialogText> dialogForSaveResult (const PresetSaveResult& result)
{
    switch (result.code)
    {
        case PresetSaveResult::saved:               return std::nullopt;
        case PresetSaveResult::invalidName:         return PresetDialogs::invalidName();
        case PresetSaveResult::serialisationFailed: return PresetDialogs::saveFailed();
        // Any other result code gets the generic "Preset not saved" dialog.
        default:                                    return PresetDialogs::presetNotSaved();
    }
}
