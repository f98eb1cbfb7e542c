#pragma once

#include "DeferredInlineEditors.h"
#include "kit/timing/FinishableAnimation.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <optional>

// Reads a typed decimal number: digits, one "." or one "," (read as "."), and a sign only as the
// first character. Digits after the second decimal are dropped from the text itself, so "2.3"
// reads as 2.3 and "-1.239" as -1.23. Anything else, or a number out of double range, gives none.
std::optional<double> parseDecimalEntry (const juce::String& text);

// The knob and fader class: a slider without a text box that shows its value while it is used and
// takes a typed value after a double-click.
// With a value label attached, the label's caption fades out, the value fades in, holds and fades
// back to the caption; without one, the value is drawn over the slider and fades out 2.5 s after
// the mouse is released. Message thread only.
class InteractiveSlider : public juce::Slider,
                          public juce::Timer,
                          public FinishableAnimation
{
public:
    InteractiveSlider();
    ~InteractiveSlider() override;

    // The label must outlive the slider or be detached with setValueLabel (nullptr).
    void setValueLabel (juce::Label* label);
    void resetValueLabel();
    // Starts the caption-to-value sequence of the attached label.
    void startValueDisplay();
    // Ends a running value display at once: the caption (or no value text) shows again.
    void finishAnimation() override;
    // Closes an open inline field without applying what was typed in it.
    void closeInlineEditor();

    bool isInlineEditing() const noexcept       { return inlineEditing; }
    float getValueTextAlpha() const noexcept    { return valueTextAlpha; }
    juce::Label* getInlineEditor() const noexcept;

    juce::String getTextFromValue (double value) override;
    double getValueFromText (const juce::String& text) override;

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void mouseDoubleClick (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void valueChanged() override;
    void timerCallback() override;

    std::function<juce::String (double)> textFromValue;
    std::function<double (const juce::String&, double)> valueFromText; // (text, current value)

    bool showValueText = true;
    int dragDistance = 500;      // pixels for the full range
    int fineDragDistance = 4000; // the same while Shift is held
    float valueFontHeight = 18.0f;
    bool valueFontBold = false;
    bool valueFontJost = false;  // wins over bold

    int captionFadeOutMs = 100;
    int valueFadeInMs = 50;
    int valueHoldMs = 2500;
    int valueFadeOutMs = 100;
    int captionFadeInMs = 50;

private:
    // The small text field opened over the slider by a double-click.
    class InlineEditLabel : public juce::Label
    {
    public:
        InlineEditLabel (juce::Colour colour, float height, bool useBold, bool useJost);

    protected:
        juce::TextEditor* createEditorComponent() override;

    private:
        juce::Colour textColour;
        float fontHeight;
        bool bold;
        bool jost;
    };

    enum class ValueLabelState
    {
        idle,
        captionFadesOut,
        valueFadesIn,
        waitingForRelease,
        valueHolds,
        valueFadesOut,
        captionFadesIn
    };

    juce::Font valueFont() const;
    juce::Colour valueTextColour() const;
    bool labelIsBeingEdited() const;
    void showLabelText (const juce::String& text);
    void applyDragSensitivity (const juce::MouseEvent& event);
    void showValueOverlay();
    void holdValueOverlayFor (int ms);
    void endValueDisplay();
    void enterLabelState (ValueLabelState state);
    void advanceValueLabel();
    void advanceOverlayFade();
    void openInlineEditor();
    void setUpInlineTextEditor (InlineEditLabel& label);
    void commitInlineEdit();

    bool overlayFading = false;
    juce::int64 overlayFadeStart = 0;
    float valueTextAlpha = 0.0f;
    bool inlineEditing = false;
    int holdAfterEditMs = -1;

    TavUI::DeferredInlineEditors retiredEditors;
    std::unique_ptr<InlineEditLabel> inlineEditor;

    juce::Label* valueLabel = nullptr;
    juce::String valueLabelCaption;
    bool pressed = false;
    ValueLabelState valueLabelState = ValueLabelState::idle;
    juce::uint32 valueLabelStateStart = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InteractiveSlider)
};
