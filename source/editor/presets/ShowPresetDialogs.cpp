/*
 * Builds the editor's confirm and name dialogs on TavDialog's embedded-dialog helper, which takes
 * a content factory, a wiring step and a result handler. Both dialogs wire the confirm and cancel
 * buttons to the finish function with indices 1 and 0. The name dialog also finishes with 1 on
 * submit and passes the field's text to its callback.
 */
#include "ShowPresetDialogs.h"

#include "kit/dialogs/ConfirmContent.h"
#include "kit/dialogs/PresetNameContent.h"
#include "kit/dialogs/ShowEmbeddedDialog.h"

namespace
{
// Shared by both content types, which must expose confirmButton, cancelButton and
// dialogLookAndFeel. The host takes the dialog's look and feel only when it does not already use
// it.
template <typename ContentType>
void wireButtons (ContentType& content, juce::Component* host, const TavDialog::FinishFunction& finish)
{
    content.confirmButton.onClick = [finish] { finish (1); };
    content.cancelButton.onClick = [finish] { finish (0); };

    if (host != nullptr && &host->getLookAndFeel() != &content.dialogLookAndFeel)
        host->setLookAndFeel (&content.dialogLookAndFeel);
}

void focusWholeName (juce::TextEditor& field)
{
    field.grabKeyboardFocus();
    field.setCaretPosition (0);
    field.selectAll();
}
} // namespace

void showConfirmDialog (juce::Component& editor, const PresetDialogText& text,
                        std::function<void (int buttonIndex)> onResult)
{
    using TavDialog::ConfirmContent;

    TavDialog::showEmbeddedDialog<ConfirmContent> (
        &editor,
        [text] { return std::make_unique<ConfirmContent> (text.title, text.message, text.confirmText, text.cancelText); },
        [] (ConfirmContent* content, juce::Component* host, TavDialog::FinishFunction finish)
        {
            if (content != nullptr)
                wireButtons (*content, host, finish);
        },
        [onResult = std::move (onResult)] (ConfirmContent*, int buttonIndex)
        {
            if (onResult)
                onResult (buttonIndex);
        });
}

void showPresetNameDialog (juce::Component& editor, const juce::String& title, const juce::String& prompt,
                           const juce::String& initialName,
                           std::function<void (int buttonIndex, const juce::String& enteredName)> onResult)
{
    using TavDialog::PresetNameContent;

    TavDialog::showEmbeddedDialog<PresetNameContent> (
        &editor,
        [title, prompt, initialName] { return std::make_unique<PresetNameContent> (title, prompt, initialName); },
        [] (PresetNameContent* content, juce::Component* host, TavDialog::FinishFunction finish)
        {
            if (content == nullptr)
                return;

            wireButtons (*content, host, finish);
            // Return in the field confirms just as the save button does.
            content->onSubmit = [finish] { finish (1); };

            auto& field = content->textEditor;
            field.setReadOnly (false);
            focusWholeName (field);

            // The field can take the focus only once the dialog is on screen.
            juce::Component::SafePointer<juce::TextEditor> weakField (&field);
            // The SafePointer turns the deferred call into a no-op if the field is deleted before
            // it runs. The immediate call above still covers the case where focus can already be
            // taken.
            juce::MessageManager::callAsync ([weakField]
            {
                if (auto* shown = weakField.getComponent())
                    focusWholeName (*shown);
            });
        },
        [onResult = std::move (onResult)] (PresetNameContent* content, int buttonIndex)
        {
            if (onResult)
                onResult (buttonIndex, content != nullptr ? content->textEditor.getText() : juce::String());
        });
}
