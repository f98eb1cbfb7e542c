/*
 * Checks two key-handling helpers: the dev-panel key must match a 'g' or 'G' under any modifiers
 * and nothing else, and text entry must count as active when the given component is a text field
 * or lies inside one, or while the ratio label's own editor is open.
 */
#include "editor/commands/DevPanelKey.h"
#include "editor/commands/TextEntryActivity.h"

#include <gtest/gtest.h>

TEST (DevPanelKey, IsGWhateverTheModifiers)
{
    using juce::KeyPress;
    using juce::ModifierKeys;

    EXPECT_TRUE (isDevPanelKey (KeyPress ('g')));
    EXPECT_TRUE (isDevPanelKey (KeyPress ('G', ModifierKeys::shiftModifier, 'G')));
    EXPECT_TRUE (isDevPanelKey (KeyPress ('g', ModifierKeys::commandModifier | ModifierKeys::altModifier, 'g')));
    EXPECT_FALSE (isDevPanelKey (KeyPress ('h')));
    EXPECT_FALSE (isDevPanelKey (KeyPress (KeyPress::rightKey)));
}

TEST (TextEntryActivity, TypingIntoAFieldOrTheRatioLabelCounts)
{
    juce::Component dialog;
    juce::TextEditor field;
    juce::Component insideField;
    field.addAndMakeVisible (insideField);
    dialog.addAndMakeVisible (field);
    // The label's editor takes the keyboard focus, which only a label on the screen can have.
    juce::Component window;
    juce::Label ratioLabel;
    ratioLabel.setEditable (true);
    ratioLabel.setBounds (0, 0, 80, 24);
    window.addAndMakeVisible (ratioLabel);
    window.setBounds (0, 0, 80, 24);
    window.addToDesktop (juce::ComponentPeer::windowIsTemporary);
    window.setVisible (true);

    // A null component, or one that is no field and holds none, counts only while the label's
    // editor is shown.
    EXPECT_FALSE (textEntryActive (nullptr, ratioLabel));
    EXPECT_FALSE (textEntryActive (&dialog, ratioLabel));
    EXPECT_TRUE (textEntryActive (&field, ratioLabel));
    EXPECT_TRUE (textEntryActive (&insideField, ratioLabel));   // e.g. the field's own text holder

    ratioLabel.showEditor();
    EXPECT_TRUE (textEntryActive (nullptr, ratioLabel));
    // Passing true closes the editor and discards its text, after which the label no longer
    // counts.
    ratioLabel.hideEditor (true);
    EXPECT_FALSE (textEntryActive (nullptr, ratioLabel));
}
