#pragma once

#include "EditorFixture.h"

#include "editor/presets/PresetCalloutContent.h"
#include "kit/dialogs/ConfirmContent.h"
#include "kit/dialogs/PresetNameContent.h"
#include "processor/ParameterIds.h"

#include <vector>

// Every component of a type under root, depth first.
template <typename ComponentType>
void collect (juce::Component& root, std::vector<ComponentType*>& found)
{
    for (auto* child : root.getChildren())
    {
        if (auto* typed = dynamic_cast<ComponentType*> (child))
            found.push_back (typed);

        collect (*child, found);
    }
}

// An editor over a processor whose preset folders live under the test run's temporary HOME, with
// helpers to find and answer the dialogs and call-out boxes it opens.
class PresetEditor : public EditorFixture
{
protected:
    // A JUCE call-out box dismisses itself unless the process has the X focus: the window is put
    // on the desktop and focused before a browser or state menu opens.
    KorvaAudioProcessorEditorTestAccess openFocusedEditor()
    {
        auto access = openEditor();
        focus (*editor);
        return access;
    }

    static void focus (juce::Component& window)
    {
        window.toFront (true);
        EXPECT_TRUE (pumpUntil ([] { return juce::Process::isForegroundProcess(); }, 10000))
            << "the test window never got the focus";
    }

    PresetLibrary& library() { return *processor->getPresetLibrary(); }
    juce::File userFolder()  { return library().getUserFolder(); }
    juce::File userPreset (const juce::String& name) { return userFolder().getChildFile (name + ".tav"); }

    // Saves the current values as a user preset, as the library writes one.
    juce::String saveUserPreset (const juce::String& name)
    {
        juce::String key;
        EXPECT_TRUE (library().saveUserPreset (name, key).wasSaved()) << name;
        return key;
    }

    //==============================================================================
    template <typename ComponentType>
    std::vector<ComponentType*> findInEditor()
    {
        std::vector<ComponentType*> found;
        if (editor != nullptr)
            collect (*editor, found);
        return found;
    }

    // The confirmation dialogs with a title, open or still fading out.
    std::vector<TavDialog::ConfirmContent*> dialogsTitled (const juce::String& title)
    {
        std::vector<TavDialog::ConfirmContent*> titled;
        for (auto* content : findInEditor<TavDialog::ConfirmContent>())
            if (content->titleLabel.getText() == title)
                titled.push_back (content);
        return titled;
    }

    TavDialog::ConfirmContent* waitForDialog (const juce::String& title)
    {
        EXPECT_TRUE (pumpUntil ([&] { return ! dialogsTitled (title).empty(); }, 10000)) << title;
        const auto titled = dialogsTitled (title);
        return titled.empty() ? nullptr : titled.front();
    }

    TavDialog::PresetNameContent* waitForNameDialog()
    {
        EXPECT_TRUE (pumpUntil ([&] { return ! findInEditor<TavDialog::PresetNameContent>().empty(); }, 10000));
        const auto found = findInEditor<TavDialog::PresetNameContent>();
        return found.empty() ? nullptr : found.front();
    }

    bool noDialogsLeft()
    {
        return pumpUntil ([&] { return findInEditor<TavDialog::TavModalContent>().empty(); }, 10000);
    }

    // Presses a dialog button the way a click does.
    static void press (BarButton& button)
    {
        ASSERT_TRUE (button.onClick != nullptr);
        button.onClick();
    }

    // Types a name into the save dialog and presses SAVE.
    void saveAs (const juce::String& typedName)
    {
        auto* nameDialog = waitForNameDialog();
        ASSERT_NE (nameDialog, nullptr);
        nameDialog->textEditor.setText (typedName, false);
        press (nameDialog->confirmButton);
    }

    static PresetCalloutContent* browserContent (juce::CallOutBox* box)
    {
        if (box == nullptr)
            return nullptr;

        std::vector<PresetCalloutContent*> found;
        collect (*box, found);
        return found.empty() ? nullptr : found.front();
    }

    static juce::MouseEvent clickOn (juce::Component& component)
    {
        const auto now = juce::Time::getCurrentTime();
        return { juce::Desktop::getInstance().getMainMouseSource(), {}, juce::ModifierKeys(), 0.0f, 0.0f, 0.0f,
                 0.0f, 0.0f, &component, &component, now, {}, now, 1, false };
    }

    static std::vector<juce::String> rowTexts (const std::vector<PresetBrowserRow>& rows)
    {
        std::vector<juce::String> texts;
        for (const auto& row : rows)
            texts.push_back (row.kind == PresetBrowserRow::separator     ? juce::String ("---")
                             : row.kind == PresetBrowserRow::savePreset   ? juce::String ("Save Preset")
                             : row.kind == PresetBrowserRow::deleteCurrentPreset ? juce::String ("Delete Current Preset")
                                                                         : row.text);
        return texts;
    }
};
