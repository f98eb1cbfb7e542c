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
    juce::Label ratioLabel;
    ratioLabel.setEditable (true);

    EXPECT_FALSE (textEntryActive (nullptr, ratioLabel));
    EXPECT_FALSE (textEntryActive (&dialog, ratioLabel));
    EXPECT_TRUE (textEntryActive (&field, ratioLabel));
    EXPECT_TRUE (textEntryActive (&insideField, ratioLabel));   // e.g. the field's own text holder

    ratioLabel.showEditor();
    EXPECT_TRUE (textEntryActive (nullptr, ratioLabel));
    ratioLabel.hideEditor (true);
    EXPECT_FALSE (textEntryActive (nullptr, ratioLabel));
}
