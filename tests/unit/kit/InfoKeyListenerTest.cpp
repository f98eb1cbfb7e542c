/*
 * Tests the shortcut key mapping and the listener that acts on it. shortcutCommandForKey turns a
 * key press into an optional ShortcutCommand. InfoKeyListener runs a mapped command through its
 * component's handleCommandMessage only when an atomic flags word and a typing predicate allow it,
 * and returns whether it consumed the key. CommandRecorder stands in for the editor, recording
 * each command id and holding a text field whose focus the second test uses as the typing
 * predicate. That test sends keys through a real desktop peer, so the listener takes part in
 * JUCE's normal key dispatch.
 */
#include "kit/shortcuts/InfoKeyListener.h"
#include "kit/shortcuts/ShortcutCommand.h"

#include <gtest/gtest.h>

namespace
{
using juce::KeyPress;
using juce::ModifierKeys;

// All four modifier bits together: letters map the same with every modifier held, and arrows still
// map when Shift comes with the others.
constexpr int anyModifiers = ModifierKeys::shiftModifier | ModifierKeys::ctrlModifier
                           | ModifierKeys::altModifier | ModifierKeys::commandModifier;

// A stand-in for the plug-in editor: records its commands and takes typed text in a text field.
class CommandRecorder final : public juce::Component
{
public:
    CommandRecorder()
    {
        setWantsKeyboardFocus (true);
        addAndMakeVisible (textField);
        textField.setBounds (10, 10, 100, 24);
        setSize (200, 100);
    }

    void handleCommandMessage (int commandId) override { commands.push_back (commandId); }

    // Walks up from the focused component, so focus on a TextEditor or on anything inside one
    // counts as typing.
    bool isTextEntryActive() const
    {
        for (auto* focused = juce::Component::getCurrentlyFocusedComponent(); focused != nullptr;
             focused = focused->getParentComponent())
            if (dynamic_cast<juce::TextEditor*> (focused) != nullptr)
                return true;

        return false;
    }

    std::vector<int> commands;
    juce::TextEditor textField;
};
} // namespace

TEST (ShortcutCommand, LettersWithAnyModifiersAndArrowsOnlyWithShift)
{
    // A nullopt command means the key must stay unmapped and reach the host.
    struct Case { KeyPress key; std::optional<ShortcutCommand> command; };
    // Gives the press a text character equal to its key code, as typing the letter does.
    const auto letter = [] (char c, int mods) { return KeyPress (c, ModifierKeys (mods), (juce::juce_wchar) c); };

    // Letters map case-insensitively with modifiers ignored. Arrows need Shift, and extra
    // modifiers are allowed, but Ctrl alone or no modifier gives nothing. Up and down never map,
    // and neither do 'g', 'x' or space.
    const Case cases[] {
        { letter ('i', 0), ShortcutCommand::toggleAdvancedPanel },
        { letter ('I', ModifierKeys::shiftModifier), ShortcutCommand::toggleAdvancedPanel },
        { letter ('a', 0), ShortcutCommand::switchSlot },
        { letter ('A', anyModifiers), ShortcutCommand::switchSlot },
        { letter ('b', ModifierKeys::ctrlModifier), ShortcutCommand::toggleBypass },
        { letter ('B', 0), ShortcutCommand::toggleBypass },
        { letter ('c', ModifierKeys::altModifier), ShortcutCommand::copySlot },
        { letter ('m', 0), ShortcutCommand::toggleVintageMode },
        { letter ('M', ModifierKeys::commandModifier), ShortcutCommand::toggleVintageMode },
        { letter ('p', 0), ShortcutCommand::togglePresetBrowser },
        { letter ('P', anyModifiers), ShortcutCommand::togglePresetBrowser },
        { letter ('g', 0), std::nullopt },
        { letter ('x', anyModifiers), std::nullopt },
        { letter (' ', 0), std::nullopt },
        { KeyPress ('a', ModifierKeys(), 0), std::nullopt },   // a key code alone is no text
        { KeyPress (KeyPress::rightKey, ModifierKeys::shiftModifier, 0), ShortcutCommand::nextPreset },
        { KeyPress (KeyPress::leftKey, ModifierKeys::shiftModifier, 0), ShortcutCommand::previousPreset },
        { KeyPress (KeyPress::rightKey, ModifierKeys (anyModifiers), 0), ShortcutCommand::nextPreset },
        { KeyPress (KeyPress::leftKey, ModifierKeys (anyModifiers), 0), ShortcutCommand::previousPreset },
        { KeyPress (KeyPress::rightKey, ModifierKeys(), 0), std::nullopt },
        { KeyPress (KeyPress::leftKey, ModifierKeys::ctrlModifier, 0), std::nullopt },
        { KeyPress (KeyPress::upKey, ModifierKeys::shiftModifier, 0), std::nullopt },
        { KeyPress (KeyPress::downKey, ModifierKeys::shiftModifier, 0), std::nullopt },
    };

    for (const auto& c : cases)
        EXPECT_EQ (shortcutCommandForKey (c.key), c.command) << c.key.getTextDescription();

    // Pins the raw ids that handleCommandMessage receives; the listener tests compare against
    // these numbers directly.
    EXPECT_EQ ((int) ShortcutCommand::toggleAdvancedPanel, 0xC5A1);
    EXPECT_EQ ((int) ShortcutCommand::toggleVintageMode, 0xC5A5);
    EXPECT_EQ ((int) ShortcutCommand::togglePresetBrowser, 0xC5AA);
    EXPECT_EQ ((int) ShortcutCommand::previousPreset, 0xC5AC);
}

TEST (InfoKeyListener, RunsTheCommandOnlyWhileShortcutsAreOnAndNoTextIsTyped)
{
    auto editor = std::make_unique<CommandRecorder>();
    // In these cases only the odd values, 1 and 3, let commands run; 0 and 2 block them.
    std::atomic<int> flags { 1 };
    bool typing = false;
    TavDialog::InfoKeyListener listener (*editor, flags, [&] { return typing; });

    const KeyPress b ('b', ModifierKeys(), 'b');
    const KeyPress plainRight (KeyPress::rightKey, ModifierKeys(), 0);

    // 'b' maps to toggleBypass, whose id 0xC5A3 must already be recorded when keyPressed returns
    // true.
    EXPECT_TRUE (listener.keyPressed (b, editor.get()));
    EXPECT_EQ (editor->commands, std::vector<int> { 0xC5A3 }) << "run at once, not posted";
    EXPECT_FALSE (listener.keyPressed (plainRight, editor.get())) << "not a command: the host gets it";

    for (const auto word : { 0, 2 })
    {
        flags = word;
        EXPECT_FALSE (listener.keyPressed (b, editor.get())) << "word " << word;
    }

    flags = 3;
    typing = true;
    // Shortcuts are on, but the typing predicate alone is enough to block the command and leave
    // the key unconsumed.
    EXPECT_FALSE (listener.keyPressed (b, editor.get()));

    typing = false;
    EXPECT_TRUE (listener.keyPressed (b, editor.get()));
    // Only the two accepted presses of 'b' reached the editor; every refused one left no command
    // behind.
    EXPECT_EQ (editor->commands.size(), 2u);

    editor.reset();
    // With a null originating component the key is reported unhandled and nothing is run.
    EXPECT_FALSE (listener.keyPressed (b, nullptr)) << "the editor is gone";
}

TEST (InfoKeyListener, TypingIntoAFocusedTextFieldRunsNoCommand)
{
    CommandRecorder editor;
    std::atomic<int> flags { 3 };
    // The predicate reads live focus, so moving focus between the field and the editor switches
    // shortcuts off and on.
    TavDialog::InfoKeyListener listener (editor, flags, [&] { return editor.isTextEntryActive(); });
    // Registered on the editor so that the peer's key dispatch reaches it.
    editor.addKeyListener (&listener);

    editor.addToDesktop (0);
    editor.setVisible (true);
    // Brings the window forward and asks for focus, which the grabKeyboardFocus calls below rely
    // on.
    editor.toFront (true);
    auto* peer = editor.getPeer();
    ASSERT_NE (peer, nullptr);

    editor.textField.grabKeyboardFocus();
    ASSERT_TRUE (editor.textField.hasKeyboardFocus (false));

    // Both keys are shortcuts (switchSlot and togglePresetBrowser), yet with the field focused
    // they must become the text "aP".
    peer->handleKeyPress (KeyPress ('a', ModifierKeys(), 'a'));
    peer->handleKeyPress (KeyPress ('p', ModifierKeys::shiftModifier, 'P'));
    EXPECT_TRUE (editor.commands.empty());
    EXPECT_EQ (editor.textField.getText(), "aP");

    editor.grabKeyboardFocus();
    ASSERT_TRUE (editor.hasKeyboardFocus (false));
    // With the editor itself focused, the same 'a' gives switchSlot (0xC5A2) and Shift-left gives
    // previousPreset (0xC5AC), and the field's text stays as it was.
    peer->handleKeyPress (KeyPress ('a', ModifierKeys(), 'a'));
    peer->handleKeyPress (KeyPress (KeyPress::leftKey, ModifierKeys::shiftModifier, 0));
    EXPECT_EQ (editor.commands, (std::vector<int> { 0xC5A2, 0xC5AC }));
    EXPECT_EQ (editor.textField.getText(), "aP");

    // The listener is a local destroyed before the editor, so it is removed first, or the editor
    // would keep a pointer to a dead listener.
    editor.removeKeyListener (&listener);
}
