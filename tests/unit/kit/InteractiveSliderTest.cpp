/*
 * Exercises parseDecimalEntry and InteractiveSlider: how typed text is read and clamped, how
 * values are formatted, the timed swap between a caption label and the value, drag sensitivity,
 * and the inline edit field. The timed tests never wait for the timer to fire. They sleep, then
 * call timerCallback by hand, so each stage must be measured against the clock rather than counted
 * in ticks. SliderWithLabel gives a slider short stages and an external caption. SliderOnDesktop
 * puts a slider on the desktop so its double-click field can open and take focus.
 */
#include "KitTestSupport.h"

#include "kit/widgets/InteractiveSlider.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// The sleep comes first so that the time a stage needs has passed when the callback runs; no
// message loop is involved.
void tickAfter (InteractiveSlider& slider, int ms)
{
    juce::Thread::sleep (ms);
    slider.timerCallback();
}

using kitTest::pumpMessages;

// Short durations, so the sequence runs in a test's time; each is waited out with some margin.
constexpr int stageMs = 30;
constexpr int holdMs = 60;
// 45 ms: longer than one 30 ms stage and shorter than two, so each tickAfter (pastStageMs) should
// end exactly one stage.
constexpr int pastStageMs = stageMs + 15;

// A slider paired with a caption label reading "MIX", with every fade stage set to 30 ms and the
// hold to 60 ms, so the whole caption, value, caption sequence fits in a test.
struct SliderWithLabel
{
    SliderWithLabel()
    {
        slider.setRange (0.0, 1.0);
        slider.setValue (0.5, juce::dontSendNotification);
        slider.captionFadeOutMs = slider.valueFadeInMs = slider.valueFadeOutMs = slider.captionFadeInMs = stageMs;
        slider.valueHoldMs = holdMs;
        slider.setBounds (0, 0, 60, 60);
        label.setText ("MIX", juce::dontSendNotification);
        slider.setValueLabel (&label);
    }

    // The slider keeps a raw pointer to the label; it is detached in the destructor body, before
    // either member is destroyed.
    ~SliderWithLabel() { slider.setValueLabel (nullptr); }

    juce::Label label;
    InteractiveSlider slider;
};

// A slider alone on the desktop, where its inline field can hold the keyboard focus.
struct SliderOnDesktop
{
    // Range 0 to 20 starting at 1.0, and every value-change notification is counted. The messages
    // are pumped after the slider is shown so its window exists before a field opens.
    SliderOnDesktop()
    {
        slider->setRange (0.0, 20.0);
        slider->setValue (1.0, juce::dontSendNotification);
        slider->setBounds (100, 100, 80, 80);
        slider->onValueChange = [this] { ++valueChanges; };
        slider->addToDesktop (0);
        slider->setVisible (true);
        slider->toFront (true);
        pumpMessages();
    }

    ~SliderOnDesktop()
    {
        // A test may have reset the slider already to check destruction with a field open.
        if (slider != nullptr)
            slider->removeFromDesktop();
    }

    // A click count of 2 makes this a double-click. The result is null when no inline label was
    // made or it has no editor open.
    juce::TextEditor* openField()
    {
        slider->mouseDoubleClick (kitTest::mouseEvent (*slider, kitTest::leftButton, { 40.0f, 40.0f }, 2));
        auto* label = slider->getInlineEditor();
        return label != nullptr ? label->getCurrentTextEditor() : nullptr;
    }

    // Held by pointer so a test can destroy the slider while the fixture lives on.
    std::unique_ptr<InteractiveSlider> slider = std::make_unique<InteractiveSlider>();
    int valueChanges = 0;
};
} // namespace

TEST (ParseDecimalEntry, ReadsTypedNumbers)
{
    struct Case { const char* text; double value; };

    // The digits after the second decimal are cut, not rounded, toward zero: "1.239" gives 1.23
    // and "-1.239" gives -1.23. A lone comma acts as the decimal point, and trailing but not
    // leading spaces are allowed.
    for (const auto c : { Case { "2.3", 2.3 }, Case { "9.95", 9.95 }, Case { "1.239", 1.23 },
                          Case { "-1.239", -1.23 }, Case { "12.345678", 12.34 }, Case { "1,5", 1.5 },
                          Case { "+.5", 0.5 }, Case { "5.", 5.0 }, Case { "007", 7.0 }, Case { "-2", -2.0 },
                          Case { "1.5   ", 1.5 }, Case { "0.999", 0.99 }, Case { "-0.001", 0.0 } })
    {
        const auto parsed = parseDecimalEntry (c.text);
        ASSERT_TRUE (parsed.has_value()) << c.text;
        EXPECT_EQ (*parsed, c.value) << c.text;
        // A negative zero compares equal to 0.0, so only signbit can tell whether "-0.001" was
        // read as -0.
        EXPECT_FALSE (std::signbit (*parsed) && *parsed == 0.0) << c.text << " reads as -0";
    }

    // A 1 followed by 400 zeros, far beyond the largest double, must be refused rather than read
    // as infinity.
    const auto huge = juce::String ("1") + juce::String::repeatedString ("0", 400);

    for (const auto* text : { "", ".", "-", "+", "1.5.2", "1,000.5", "1,5,0", "3-", "+-3", "1e3", "inf", "nan",
                              "abc", "1.5x", " 1.5", "0x10", "1 5", huge.toRawUTF8() })
        EXPECT_FALSE (parseDecimalEntry (text).has_value()) << text;
}

TEST (ParseDecimalEntry, EveryTwoDecimalValueReadsBackExactly)
{
    // Truncating the binary number instead of the text turned 137 of these one step lower.
    for (int i = 0; i <= 2000; ++i)
    {
        // For i = 29, the text is "0.29", and both "0.29" and "0.299" must read back as exactly 29
        // / 100.0.
        const auto expected = (double) i / 100.0;
        const auto text = juce::String (expected, 2);
        EXPECT_EQ (parseDecimalEntry (text), expected) << text;
        EXPECT_EQ (parseDecimalEntry (text + "9"), expected) << text << "9";
    }
}

TEST (InteractiveSlider, ValueFromTextTrimsClampsAndFallsBack)
{
    InteractiveSlider slider;
    slider.setRange (-10.0, 10.0);
    slider.setValue (3.0, juce::dontSendNotification);

    struct Case { const char* text; double value; };

    // "-99,5" reads as -99.5 and clamps to -10. Empty, blank or unreadable text, including
    // exponent form, falls back to the current value, 3.0.
    for (const auto c : { Case { " 2.349 ", 2.34 }, Case { "25", 10.0 }, Case { "-99,5", -10.0 },
                          Case { "", 3.0 }, Case { "   ", 3.0 }, Case { "two", 3.0 }, Case { "1e3", 3.0 } })
        EXPECT_EQ (slider.getValueFromText (c.text), c.value) << c.text;

    juce::String seenText;
    double seenCurrent = 0.0;
    // The owner's reader is handed the trimmed text and the current value; its result of 50 is
    // still clamped to the range.
    slider.valueFromText = [&] (const juce::String& text, double current)
    {
        seenText = text;
        seenCurrent = current;
        return 50.0;
    };

    EXPECT_EQ (slider.getValueFromText ("  4:1 "), 10.0); // the owner's reader is clamped too
    EXPECT_EQ (seenText, "4:1");
    EXPECT_EQ (seenCurrent, 3.0);
}

TEST (InteractiveSlider, ValueTexts)
{
    InteractiveSlider slider;

    struct Case { double value; const char* text; };

    // The default format has two decimals, and a value that shows as zero keeps no minus sign:
    // -0.004 and -0.0 both give "0.00".
    for (const auto c : { Case { 1.234, "1.23" }, Case { 2.5, "2.50" }, Case { -0.004, "0.00" },
                          Case { -0.0, "0.00" }, Case { -1.5, "-1.50" }, Case { 0.0, "0.00" } })
        EXPECT_EQ (slider.getTextFromValue (c.value), c.text) << c.value;

    slider.textFromValue = [] (double v) { return juce::String (v, 1) + " dB"; };
    EXPECT_EQ (slider.getTextFromValue (2.0), "2.0 dB");
}

TEST (InteractiveSlider, HeldPressKeepsTheValueInTheLabelUntilRelease)
{
    SliderWithLabel s;
    auto& slider = s.slider;

    // The press starts the timer while the caption still shows; the first stage only fades it.
    slider.mouseDown (kitTest::mouseEvent (slider, kitTest::leftButton, { 30.0f, 30.0f }));
    EXPECT_EQ (s.label.getText(), "MIX");
    EXPECT_TRUE (slider.isTimerRunning());

    // Once the caption is gone, the text is swapped to the value at alpha 0, ready to fade in.
    tickAfter (slider, pastStageMs); // caption has faded out
    EXPECT_EQ (s.label.getText(), "0.50");
    EXPECT_EQ (s.label.getAlpha(), 0.0f);

    tickAfter (slider, pastStageMs); // value has faded in; waits for the release
    EXPECT_EQ (s.label.getAlpha(), 1.0f);
    EXPECT_EQ (slider.getValueTextAlpha(), 1.0f);
    EXPECT_FALSE (slider.isTimerRunning());

    // The hold does not run while the button is down, however long it lasts.
    juce::Thread::sleep (holdMs + 20); // longer than the hold, but the mouse is still down
    EXPECT_EQ (s.label.getText(), "0.50");

    slider.mouseUp (kitTest::mouseEvent (slider, {}, { 30.0f, 30.0f }));
    EXPECT_TRUE (slider.isTimerRunning());
    slider.timerCallback();
    EXPECT_EQ (s.label.getText(), "0.50"); // the hold starts at the release

    tickAfter (slider, holdMs + 15);  // hold over
    tickAfter (slider, pastStageMs); // value has faded out
    EXPECT_EQ (s.label.getText(), "MIX");
    EXPECT_EQ (s.label.getAlpha(), 0.0f);
    EXPECT_EQ (slider.getValueTextAlpha(), 0.0f);

    tickAfter (slider, pastStageMs); // caption has faded in
    EXPECT_EQ (s.label.getAlpha(), 1.0f);
    EXPECT_FALSE (slider.isTimerRunning());
}

// Without a press there is no release to wait for, so after the two stages the timer keeps running
// through the hold.
TEST (InteractiveSlider, ValueDisplayWithoutPressHoldsAtOnce)
{
    SliderWithLabel s;
    s.slider.startValueDisplay();

    tickAfter (s.slider, pastStageMs);
    tickAfter (s.slider, pastStageMs);
    EXPECT_EQ (s.label.getText(), "0.50");
    EXPECT_TRUE (s.slider.isTimerRunning()); // holding, not waiting for a release

    tickAfter (s.slider, holdMs + 15);
    tickAfter (s.slider, pastStageMs);
    EXPECT_EQ (s.label.getText(), "MIX");
}

TEST (InteractiveSlider, AutomationMovesTheLabelOnlyWhileTheValueShows)
{
    SliderWithLabel s;

    // While the caption shows, value changes leave the label alone.
    s.slider.setValue (0.25, juce::sendNotificationSync);
    EXPECT_EQ (s.label.getText(), "MIX");

    s.slider.startValueDisplay();
    tickAfter (s.slider, pastStageMs);
    tickAfter (s.slider, pastStageMs);
    ASSERT_GT (s.slider.getValueTextAlpha(), 0.0f);

    s.slider.setValue (0.75, juce::sendNotificationSync);
    EXPECT_EQ (s.label.getText(), "0.75");

    // Resetting restores the caption, so from then on value changes stop writing to the label
    // again.
    s.slider.resetValueLabel();
    s.slider.setValue (0.1, juce::sendNotificationSync);
    EXPECT_EQ (s.label.getText(), "MIX");
}

TEST (InteractiveSlider, ValueOverlayFadesAfterRelease)
{
    InteractiveSlider slider;
    slider.setBounds (0, 0, 60, 60);

    slider.mouseDown (kitTest::mouseEvent (slider, kitTest::leftButton, { 30.0f, 30.0f }));
    EXPECT_EQ (slider.getValueTextAlpha(), 1.0f);

    slider.mouseUp (kitTest::mouseEvent (slider, {}, { 30.0f, 30.0f }));
    // With default timings and no label, the release arms a 2.5 s hold. The next callback switches
    // to 33 ms ticks for the fade.
    EXPECT_EQ (slider.getTimerInterval(), 2500);

    slider.timerCallback(); // the hold is over: the fade starts
    EXPECT_EQ (slider.getTimerInterval(), 33);
    EXPECT_EQ (slider.getValueTextAlpha(), 1.0f);

    // The 250 ms wait lands inside the fade and the further 300 ms lands past its end.
    tickAfter (slider, 250);
    EXPECT_GT (slider.getValueTextAlpha(), 0.0f);
    EXPECT_LT (slider.getValueTextAlpha(), 1.0f);

    tickAfter (slider, 300);
    EXPECT_EQ (slider.getValueTextAlpha(), 0.0f);
    EXPECT_FALSE (slider.isTimerRunning());
}

TEST (InteractiveSlider, ValueIsDrawnOverTheSliderOnlyWhileShown)
{
    InteractiveSlider slider;
    slider.setSliderStyle (juce::Slider::RotaryVerticalDrag);
    slider.setBounds (0, 0, 80, 60);
    slider.setValue (0.5, juce::dontSendNotification);

    // With the fill, outline and thumb transparent, red can come only from the value text.
    for (const auto id : { juce::Slider::rotarySliderFillColourId, juce::Slider::rotarySliderOutlineColourId,
                           juce::Slider::thumbColourId })
        slider.setColour (id, juce::Colours::transparentBlack);

    const juce::Colour red { 0xFFFF0000 };
    slider.setColour (juce::Slider::textBoxTextColourId, red);

    EXPECT_FALSE (kitTest::containsColour (renderComponent (slider), red));

    slider.mouseDown (kitTest::mouseEvent (slider, kitTest::leftButton, { 40.0f, 30.0f }));
    EXPECT_TRUE (kitTest::containsColour (renderComponent (slider), red));

    // Turning the flag off hides the text even though its alpha is still 1 after the press.
    slider.showValueText = false;
    EXPECT_FALSE (kitTest::containsColour (renderComponent (slider), red));
}

TEST (InteractiveSlider, ShiftMakesTheDragFine)
{
    struct Case { juce::ModifierKeys mods; double change; };

    // The press at y 150 and the drag to y 50 move the mouse 100 px up. That gives 100 / 500 = 0.2
    // normally and 100 / 4000 = 0.025 with shift held.
    for (const auto c : { Case { kitTest::leftButton, 100.0 / 500.0 },
                          Case { kitTest::leftButton.withFlags (juce::ModifierKeys::shiftModifier), 100.0 / 4000.0 } })
    {
        InteractiveSlider slider;
        slider.setSliderStyle (juce::Slider::RotaryVerticalDrag);
        slider.setRange (0.0, 1.0);
        slider.setBounds (0, 0, 60, 60);
        slider.setValue (0.5, juce::dontSendNotification);

        slider.mouseDown (kitTest::mouseEvent (slider, c.mods, { 30.0f, 150.0f }));
        const auto drag = kitTest::mouseEvent (slider, c.mods, { 30.0f, 50.0f });
        slider.mouseDrag (drag);

        EXPECT_NEAR (slider.getValue(), 0.5 + c.change, 1e-9) << c.change;
        EXPECT_EQ (slider.getMouseDragSensitivity(), c.mods.isShiftDown() ? 4000 : 500);
        slider.mouseUp (drag);
    }
}

TEST (InteractiveSlider, InlineEditAppliesOnlyWhatReturnConfirms)
{
    struct Case { const char* name; const char* typed; bool confirm; double value; int changes; };

    // Return applies the typed value truncated and clamped, with one notification, or nothing if
    // it is unreadable. Escape applies nothing.
    for (const auto c : { Case { "return", "2.3", true, 2.3, 1 },
                          Case { "return truncates", "9.959", true, 9.95, 1 },
                          Case { "return above range", "80", true, 20.0, 1 },
                          Case { "return unreadable", "abc", true, 1.0, 0 },
                          Case { "escape", "2.3", false, 1.0, 0 } })
    {
        SliderOnDesktop s;
        auto* editor = s.openField();
        ASSERT_NE (editor, nullptr) << c.name;
        EXPECT_TRUE (s.slider->isInlineEditing());

        // A SafePointer turns null when its label is deleted, which shows when the field goes.
        juce::Component::SafePointer<juce::Label> label (s.slider->getInlineEditor());
        bool labelAliveInCallback = false;
        // This replaces the fixture's counter and also records whether the field still exists
        // while the change is notified.
        s.slider->onValueChange = [&] { ++s.valueChanges; labelAliveInCallback = label != nullptr; };

        editor->setText (c.typed, false);
        editor->keyPressed (juce::KeyPress (c.confirm ? juce::KeyPress::returnKey : juce::KeyPress::escapeKey));
        pumpMessages();

        EXPECT_EQ (s.slider->getValue(), c.value) << c.name;
        EXPECT_EQ (s.valueChanges, c.changes) << c.name;
        EXPECT_FALSE (s.slider->isInlineEditing()) << c.name;
        EXPECT_EQ (s.slider->getInlineEditor(), nullptr) << c.name;
        EXPECT_EQ (label, nullptr) << c.name << ": retired field deleted on a later turn";

        if (c.changes > 0)
        {
            EXPECT_TRUE (labelAliveInCallback) << c.name << ": deleted inside its own callback";
        }

        // The value then shows for 2.5 s.
        EXPECT_EQ (s.slider->getValueTextAlpha(), 1.0f) << c.name;
        // Whether or not anything was applied, closing the field shows the value with the 2.5 s
        // hold armed.
        EXPECT_EQ (s.slider->getTimerInterval(), 2500) << c.name;
    }
}

TEST (InteractiveSlider, ClickElsewhereOrClosingAppliesNothing)
{
    SliderOnDesktop s;

    auto* editor = s.openField();
    ASSERT_NE (editor, nullptr);
    editor->setText ("7", false);
    // This is called through the Component base, as the modal machinery does for a click outside
    // the field.
    static_cast<juce::Component*> (s.slider->getInlineEditor())->inputAttemptWhenModal(); // a click outside the field
    pumpMessages();
    EXPECT_EQ (s.slider->getValue(), 1.0);
    EXPECT_FALSE (s.slider->isInlineEditing());

    // A new field opens once the first is gone; closing it from outside applies nothing either.
    editor = s.openField();
    ASSERT_NE (editor, nullptr);
    editor->setText ("7", false);
    s.slider->closeInlineEditor();
    EXPECT_EQ (s.slider->getInlineEditor(), nullptr);
    EXPECT_FALSE (s.slider->isInlineEditing());

    // Nor does destroying the slider with a field open.
    editor = s.openField();
    ASSERT_NE (editor, nullptr);
    editor->setText ("7", false);
    s.slider->removeFromDesktop();
    // Destroying the slider with text typed must not send a value change afterwards.
    s.slider.reset();
    pumpMessages();
    EXPECT_EQ (s.valueChanges, 0);
}

// When an external value label is set, a double-click edits that label and opens no inline field.
// The window puts both on the desktop so the label can show its editor.
TEST (InteractiveSlider, DoubleClickWithValueLabelOpensTheLabelsEditor)
{
    SliderWithLabel s;
    juce::Component window;
    window.setBounds (100, 100, 200, 200);
    window.addAndMakeVisible (s.slider);
    window.addAndMakeVisible (s.label);
    s.label.setBounds (0, 100, 100, 20);
    window.addToDesktop (0);
    window.setVisible (true);

    s.slider.mouseDoubleClick (kitTest::mouseEvent (s.slider, kitTest::leftButton, { 30.0f, 30.0f }, 2));
    EXPECT_TRUE (s.label.isBeingEdited());
    EXPECT_FALSE (s.slider.isInlineEditing());
    EXPECT_EQ (s.slider.getInlineEditor(), nullptr);

    // Editing is ended and the window taken off the desktop before the stack objects go.
    s.label.hideEditor (true);
    window.removeFromDesktop();
}
