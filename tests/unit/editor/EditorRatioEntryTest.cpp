/*
 * These tests cover typing a ratio into the ratio label. typeIntoRatioLabel opens the label's text
 * editor, puts the text in and sends the ending key through the window's peer, so the editor's own
 * key handling runs. It then pumps messages until the edit is over. The tests check the field's
 * look, how Return turns text into the ratio parameter, and that Escape or a loss of focus leaves
 * the ratio as it was.
 */
#include "EditorFixture.h"

#include "processor/ParameterIds.h"

namespace
{
// Opens the ratio label's editor as a double-click does, types the text and ends the edit with
// the key, through the window's own key handling.
void typeIntoRatioLabel (KorvaAudioProcessorEditor& editor, juce::Label& label, const juce::String& text, const juce::KeyPress& key)
{
    label.showEditor();
    auto* field = label.getCurrentTextEditor();
    ASSERT_NE (field, nullptr);
    // The peer delivers keys to the focused component, so the field must hold the focus for the
    // key below to reach it.
    ASSERT_TRUE (field->hasKeyboardFocus (true));
    // Passing false sets the text without sending a change message, so only the key press ends the
    // edit.
    field->setText (text, false);

    ASSERT_NE (editor.getPeer(), nullptr);
    editor.getPeer()->handleKeyPress (key);
    // EXPECT rather than ASSERT, so a timeout is reported but the case still goes on to check the
    // value.
    EXPECT_TRUE (EditorFixture::pumpUntil ([&label] { return ! label.isBeingEdited(); }));
}

struct RatioEntryCase { const char* text; float expected; };
} // namespace

using EditorRatioEntry = EditorFixture;

TEST_F (EditorRatioEntry, OpenedFieldIsEmptyTransparentAndCentred)
{
    auto access = openEditor();
    auto& label = access.ratioValueLabel();

    label.showEditor();
    auto* field = label.getCurrentTextEditor();
    ASSERT_NE (field, nullptr);

    // The field opens empty rather than holding the shown text.
    EXPECT_TRUE (field->isEmpty());
    EXPECT_FALSE (field->isOpaque());
    EXPECT_EQ (field->findColour (juce::TextEditor::backgroundColourId), juce::Colours::transparentBlack);
    EXPECT_EQ (field->findColour (juce::TextEditor::outlineColourId), juce::Colours::transparentBlack);
    EXPECT_EQ (field->findColour (juce::TextEditor::textColourId), juce::Colour (0xFFE6E7E8u));
    EXPECT_EQ (field->findColour (juce::CaretComponent::caretColourId), juce::Colour (0xFFE6E7E8u));
    EXPECT_EQ (field->getJustificationType(), juce::Justification::centred);
    // The top indent centres the text in an 18-pixel height. For example, a font height of 14
    // gives (18 - 14) / 2 = 2, and any font taller than 18 gives 0 through jmax.
    EXPECT_EQ (field->getTopIndent(), juce::jmax (0, juce::roundToInt ((18.0f - label.getFont().getHeight()) / 2.0f)));
    EXPECT_EQ (field->getLeftIndent(), 0);
    EXPECT_TRUE (field->hasKeyboardFocus (true));

    label.hideEditor (true);
}

TEST_F (EditorRatioEntry, ReturnAppliesTheTypedRatio)
{
    // Starting at 4 means the first case's change is visible.
    setParameter (ParameterIds::ratio, 4.0f);
    auto access = openEditor();

    // The cases run in order on one editor, so each starts from the previous result. "inf",
    // "Infinite", "all", the UTF-8 symbol and "100" all give 51, and "2" gives 3. "6,5" reads the
    // comma as a decimal point, and "nonsense" leaves the 6.5 from the case before.
    const RatioEntryCase cases[] {
        { "inf", 51.0f }, { "8:1", 8.0f }, { "Infinite", 51.0f }, { "8 :1", 8.0f }, { "all", 51.0f }, { "12.5", 12.5f },
        { juce::CharPointer_UTF8 ("\xe2\x88\x9e"), 51.0f }, { "100", 51.0f }, { "2", 3.0f }, { "6,5", 6.5f },
        { "nonsense", 6.5f },
    };

    for (const auto& c : cases)
    {
        typeIntoRatioLabel (*editor, access.ratioValueLabel(), juce::CharPointer_UTF8 (c.text), juce::KeyPress (juce::KeyPress::returnKey));
        EXPECT_NEAR (realValue (ParameterIds::ratio), c.expected, 1e-4f) << c.text;
        EXPECT_NEAR (access.ratioSlider().getValue(), c.expected, 1e-4) << c.text;
    }
}

TEST_F (EditorRatioEntry, EscapeOrAClickElsewhereKeepsTheRatio)
{
    for (const auto* shownText : { "12.3:1", "ALL" })
    {
        // 12.34 is shown as "12.3:1" and 51 as "ALL", so the typed text is compared against a
        // rounded display.
        const auto ratio = juce::String (shownText) == "ALL" ? 51.0f : 12.34f;
        setParameter (ParameterIds::ratio, ratio);
        auto access = openEditor();
        auto& label = access.ratioValueLabel();
        const auto before = realValue (ParameterIds::ratio);

        // The label is showing the value when the user double-clicks it.
        label.setText (shownText, juce::dontSendNotification);
        typeIntoRatioLabel (*editor, label, "20", juce::KeyPress (juce::KeyPress::escapeKey));
        EXPECT_EQ (realValue (ParameterIds::ratio), before) << shownText;

        label.setText (shownText, juce::dontSendNotification);
        label.showEditor();
        ASSERT_NE (label.getCurrentTextEditor(), nullptr);
        label.getCurrentTextEditor()->setText ("20", false);
        // Moving the focus to the editor takes it from the field, as a click elsewhere does, which
        // ends the edit without Return.
        editor->grabKeyboardFocus();
        EXPECT_TRUE (pumpUntil ([&label] { return ! label.isBeingEdited(); }));
        EXPECT_EQ (realValue (ParameterIds::ratio), before) << shownText;
    }
}
