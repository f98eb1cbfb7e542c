/*
 * These tests cover the keyboard-shortcut setting, which open editors of the same plug-in format
 * share and which a settings file holds. EditorInstance builds a processor under a given wrapper
 * type, plus an editor for it, and word() reads that processor's atomic shortcut flag word. The
 * fixture deletes the settings file before and after each test, so no test sees a file left by
 * another. The tests check spread across instances, the file taking precedence over a restored
 * project when the editor opens, and keys acting as commands only while shortcuts are on and no
 * field is being typed in.
 */
#include "EditorFixture.h"

#include "kit/ProcessorTestSupport.h"
#include "../slots/SlotTestHelpers.h"
#include "kit/shortcuts/ShortcutFlagFile.h"

namespace
{
// One plug-in instance of a given format with its editor open.
struct EditorInstance
{
    // The processor is constructed inside the lambda, so the ScopedWrapperType holds the given
    // format only while the processor is built and ends before the editor is created.
    explicit EditorInstance (juce::AudioProcessor::WrapperType type)
        : processor ([type] { const ScopedWrapperType wrapper (type); return std::make_unique<KorvaAudioProcessor>(); }()),
          editor (std::make_unique<KorvaAudioProcessorEditor> (*processor))
    {
    }

    // The editor is released first because it refers to the processor.
    ~EditorInstance() { editor.reset(); }

    KorvaAudioProcessorEditorTestAccess access() { return KorvaAudioProcessorEditorTestAccess (*editor); }
    int word() { return processor->getShortcutFlagWord().load(); }
    bool buttonOn() { return access().shortcutsButton().getToggleState(); }

    std::unique_ptr<KorvaAudioProcessor> processor;
    std::unique_ptr<KorvaAudioProcessorEditor> editor;
};

juce::File settingsFile()
{
    // The file's location is derived from "KORVA".
    return tavUiShortcuts::shortcutFlagFile ("KORVA");
}

juce::String settingsFileBytes()
{
    juce::MemoryBlock bytes;
    settingsFile().loadFileAsData (bytes);
    // The raw bytes become a string, for example "0\n" after shortcuts are turned off.
    return bytes.toString();
}

class EditorShortcuts : public EditorFixture
{
protected:
    void SetUp() override
    {
        // The file is deleted before the base SetUp, so the fixture's processor and editor do not
        // read a leftover setting.
        settingsFile().deleteFile();
        EditorFixture::SetUp();
    }

    void TearDown() override
    {
        EditorFixture::TearDown();
        settingsFile().deleteFile();
    }
};

} // namespace

TEST_F (EditorShortcuts, AClickInOneInstanceReachesTheOthersOfTheSameFormatAndTheSettingsFile)
{
    // There are two instances of one format and one of another. All three start with the button on
    // and a word of 1.
    EditorInstance first (juce::AudioProcessor::wrapperType_VST3), second (juce::AudioProcessor::wrapperType_VST3),
                   otherFormat (juce::AudioProcessor::wrapperType_AAX);
    ASSERT_TRUE (first.buttonOn() && second.buttonOn() && otherFormat.buttonOn());

    // toggleShortcuts acts at once. Both instances of the same format then read 2 with the button
    // off, and the file holds "0\n".
    first.access().toggleShortcuts();
    EXPECT_EQ (first.word(), 2);
    EXPECT_EQ (second.word(), 2);
    EXPECT_FALSE (first.buttonOn());
    EXPECT_FALSE (second.buttonOn());
    EXPECT_EQ (settingsFileBytes(), "0\n");
    EXPECT_EQ (otherFormat.word(), 1) << "another plug-in format keeps its own setting";
    EXPECT_TRUE (otherFormat.buttonOn());

    // The button's own click, as the user makes it.
    second.access().shortcutsButton().triggerClick();
    // triggerClick's effect is waited for rather than checked at once. Afterwards both instances
    // read 3 with the button on, and the file holds "1\n".
    ASSERT_TRUE (SlotTest::waitUntil ([&] { return second.word() == 3; }));
    EXPECT_EQ (first.word(), 3);
    EXPECT_EQ (second.word(), 3);
    EXPECT_TRUE (first.buttonOn());
    EXPECT_TRUE (second.buttonOn());
    EXPECT_EQ (settingsFileBytes(), "1\n");

    // A closed editor no longer hears the others; its processor keeps the last value it had.
    second.editor.reset();
    first.access().toggleShortcuts();
    // Only the remaining editor's processor moves, to 2. The closed one stays at 3.
    EXPECT_EQ (first.word(), 2);
    EXPECT_EQ (second.word(), 3);
}

TEST_F (EditorShortcuts, TheSettingsFileOverridesASavedProjectWhenTheEditorOpens)
{
    juce::MemoryBlock project;
    processor->getStateInformation (project);   // saved with shortcuts on

    ASSERT_TRUE (settingsFile().getParentDirectory().createDirectory());
    // The file is written with "0\n" after the project was saved with shortcuts on, so the two
    // disagree.
    ASSERT_TRUE (settingsFile().replaceWithText ("0\n", false, false, "\n"));

    processor = std::make_unique<KorvaAudioProcessor>();
    processor->setStateInformation (project.getData(), (int) project.getSize());
    // Restoring the project alone leaves shortcuts on. The file only counts once an editor opens.
    ASSERT_TRUE (processor->getUiShortcutsEnabled());

    auto access = openEditor();
    // After the editor opens, the word is 2 and the button is off, as the file says.
    EXPECT_EQ (processor->getShortcutFlagWord().load(), 2);
    EXPECT_FALSE (access.shortcutsButton().getToggleState());
}

TEST_F (EditorShortcuts, KeysAreCommandsOnlyWhileShortcutsAreOnAndNothingIsTyped)
{
    auto access = openEditor();
    auto* peer = editor->getPeer();
    ASSERT_NE (peer, nullptr);

    // 'a' switches to slot B and Shift+Right is consumed. Plain Right is not consumed, so
    // handleKeyPress returns false and the key goes on to the host.
    const juce::KeyPress letterA ('a', 0, 'a');
    const juce::KeyPress shiftRight (juce::KeyPress::rightKey, juce::ModifierKeys::shiftModifier, 0);
    const juce::KeyPress plainRight (juce::KeyPress::rightKey, 0, 0);

    ASSERT_TRUE (processor->isStateAActive());
    EXPECT_TRUE (peer->handleKeyPress (letterA));
    EXPECT_FALSE (processor->isStateAActive()) << "'a' switched to slot B";
    EXPECT_TRUE (peer->handleKeyPress (shiftRight));
    EXPECT_FALSE (peer->handleKeyPress (plainRight)) << "left to the host";

    access.ratioValueLabel().showEditor();
    ASSERT_TRUE (access.ratioValueLabel().isBeingEdited());
    ASSERT_NE (access.ratioValueLabel().getCurrentTextEditor(), nullptr);
    ASSERT_TRUE (access.ratioValueLabel().getCurrentTextEditor()->hasKeyboardFocus (true));
    // The field is emptied first so the letter's arrival can be compared exactly.
    access.ratioValueLabel().getCurrentTextEditor()->setText ({}, false);
    peer->handleKeyPress (letterA);
    EXPECT_EQ (access.ratioValueLabel().getCurrentTextEditor()->getText(), "a") << "the letter goes into the field";
    // hideEditor(true) ends the edit before shortcuts are turned off below.
    access.ratioValueLabel().hideEditor (true);

    access.toggleShortcuts();
    EXPECT_FALSE (access.shortcutsButton().getToggleState());
    // With shortcuts off, neither key is handled, so both pass on to the host.
    EXPECT_FALSE (peer->handleKeyPress (letterA));
    EXPECT_FALSE (peer->handleKeyPress (shiftRight));
}
