/*
 * Runs the save and delete preset flows through asynchronous dialogs. savePresetFlow posts a
 * request for a name; the name dialog hands its result to saveUnderTypedName, which refuses the
 * name, asks before overwriting, or saves at once. deletePresetFlow captures the active slot's key
 * and posts a dialog chosen by classifyDeleteRequest; on confirmation, deleteCapturedPreset
 * removes the file and loads Factory/Default. Both flows close the state menu first and rebuild
 * the preset list after a successful change.
 */
#include "KorvaAudioProcessorEditor.h"

#include "editor/presets/PresetDeleteFlow.h"
#include "editor/presets/PresetSaveFlow.h"
#include "editor/presets/ShowPresetDialogs.h"

// Every dialog opens from a posted call and every result arrives later: each step holds a weak
// reference to the editor and does nothing once the editor is gone or closing.

namespace
{
using EditorRef = juce::Component::SafePointer<KorvaAudioProcessorEditor>;
} // namespace

juce::String KorvaAudioProcessorEditor::selectedPresetKey() const
{
    // The active slot's key with surrounding whitespace trimmed.
    return slotPresetKeys[(size_t) activeSlot()].trim();
}

//==============================================================================
void KorvaAudioProcessorEditor::savePresetFlow()
{
    // The state menu is closed even when the editor is closing.
    closeStateMenu();

    if (closing)
        return;

    if (! presetListBuilt)
        buildPresetList();

    const EditorRef self (this);
    // The name dialog opens on a later turn of the message loop, not inside this call.
    juce::MessageManager::callAsync ([self]
    {
        if (self != nullptr && ! self->closing)
            self->askForPresetName();
    });
}

void KorvaAudioProcessorEditor::askForPresetName()
{
    const EditorRef self (this);
    showPresetNameDialog (*this, PresetDialogs::saveTitle, PresetDialogs::saveNamePrompt,
                          defaultSaveName (selectedPresetKey()),
                          [self] (int buttonIndex, const juce::String& enteredName)
                          {
                              if (self == nullptr)
                                  return;

                              // Only button index 1 saves; any other index just repaints.
                              if (buttonIndex == 1)
                                  self->saveUnderTypedName (enteredName);

                              self->repaint();
                          });
}

void KorvaAudioProcessorEditor::saveUnderTypedName (const juce::String& typedName)
{
    // Without a library nothing can be saved, so a not-saved notice is shown.
    if (presetLibrary == nullptr)
    {
        showConfirmDialog (*this, PresetDialogs::presetNotSaved(), {});
        return;
    }

    // The check runs once here and save captures its result, so an overwrite confirmed later saves
    // exactly the name that was checked.
    const auto check = checkSaveName (*presetLibrary, typedName);
    const EditorRef self (this);

    const auto save = [self, check]
    {
        // Both the editor and the library are checked again because save may run later, from the
        // overwrite dialog's callback.
        if (self == nullptr || self->presetLibrary == nullptr)
            return;

        juce::String savedKey;
        const auto result = savePresetAs (*self->presetLibrary, check, savedKey);

        // dialogForSaveResult gives a dialog only on failure. On success the list is rebuilt to
        // include the new preset and savedKey is loaded.
        if (const auto failure = dialogForSaveResult (result))
        {
            showConfirmDialog (*self, *failure, {});
        }
        else
        {
            self->buildPresetList();
            self->loadPresetByName (savedKey);
        }

        self->repaint();
    };

    switch (check.outcome)
    {
        case SaveNameCheck::Outcome::invalidName:
            showConfirmDialog (*this, PresetDialogs::invalidName(), {});
            break;

        case SaveNameCheck::Outcome::askToOverwrite:
            showConfirmDialog (*this, PresetDialogs::overwrite (check.name), [save] (int buttonIndex)
            {
                if (buttonIndex == 1)
                    save();
            });
            break;

        case SaveNameCheck::Outcome::save:
            save();
            break;
    }
}

//==============================================================================
void KorvaAudioProcessorEditor::deletePresetFlow()
{
    closeStateMenu();

    if (closing)
        return;

    if (! presetListBuilt)
        buildPresetList();

    // The key named in the confirmation is the one deleted, even when the slot has moved on to
    // another preset (a key command, a host restore) while the dialog was open.
    const auto capturedKey = selectedPresetKey();
    const EditorRef self (this);

    juce::MessageManager::callAsync ([self, capturedKey]
    {
        if (self == nullptr || self->closing)
            return;

        const auto dialog = deleteRequestDialog (capturedKey);

        // Any outcome other than confirm shows the dialog with no callback, as a notice only.
        if (classifyDeleteRequest (capturedKey) != DeleteRequest::confirm)
        {
            showConfirmDialog (*self, dialog, {});
            return;
        }

        showConfirmDialog (*self, dialog, [self, capturedKey] (int buttonIndex)
        {
            if (self == nullptr)
                return;

            if (buttonIndex == 1)
                self->deleteCapturedPreset (capturedKey);
            else
                self->repaint();
        });
    });
}

void KorvaAudioProcessorEditor::deleteCapturedPreset (const juce::String& capturedKey)
{
    // On failure, the list and the loaded preset are left as they were.
    if (! deleteUserPresetFile (presetLibrary, capturedKey))
    {
        showConfirmDialog (*this, PresetDialogs::deleteFailed(), {});
        return;
    }

    buildPresetList();
    // After a delete, the active slot loads the factory default preset.
    loadPresetByName ("Factory/Default");
    repaint();
}
