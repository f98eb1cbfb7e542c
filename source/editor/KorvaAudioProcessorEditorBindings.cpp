/*
 * Builds and binds the editor's controls, handles the ratio label's typed entry and translates the
 * sidechain filter controls' hertz into the index parameters. The setUp helpers add a control,
 * style it and bind it through makeSliderAttachment or makeButtonAttachment, which tag the control
 * for automation and attach it to its parameter. The ratio entry needs styleRatioLabelEditor when
 * the label's editor opens, since it installs the Return watch that applyRatioLabelText later
 * reads and clears. The hpf and lpf methods are the callbacks the ScFilterControl pills get, with
 * SidechainScale mapping between hertz and index.
 */
#include "KorvaAudioProcessorEditor.h"

#include "editor/commands/KnobTexts.h"
#include "kit/automation/ParameterTag.h"
#include "processor/SidechainScale.h"

#include <cmath>
#include <utility>

namespace
{
    // A knob turns from 7:30 to 4:30 on a clock face.
    constexpr float rotaryStart = 1.25f * juce::MathConstants<float>::pi;
    // The sweep is 2.75π − 1.25π = 1.5π, or 270 degrees, centred on 12 o'clock.
    constexpr float rotaryEnd = 2.75f * juce::MathConstants<float>::pi;
} // namespace

void KorvaAudioProcessorEditor::setUpKnob (InteractiveSlider& slider, const juce::String& knobType)
{
    addAndMakeVisible (slider);
    slider.setSliderStyle (juce::Slider::RotaryVerticalDrag);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    slider.setWantsKeyboardFocus (false);
    slider.getProperties().set ("knob_type", knobType);
    // With stopAtEnd true, a drag past either end holds there instead of wrapping round to the
    // other end.
    slider.setRotaryParameters (rotaryStart, rotaryEnd, true);
}

void KorvaAudioProcessorEditor::setUpDevKnob (InteractiveSlider& slider, juce::Label& label, const juce::String& name)
{
    setUpKnob (slider, "black");
    // setUpKnob has just added the slider to the editor; adding it here moves it into the dev
    // panel.
    devPanel.addAndMakeVisible (slider);
    slider.setRange (0.0, 100.0, 1.0);
    slider.valueFontBold = true;
    slider.valueFontHeight = 14.0f;
    slider.textFromValue = [] (double v) { return KnobTexts::devValueText (v); };
    // Any one knob's change sends all three current dev values, so the processor always gets a
    // consistent set.
    slider.onValueChange = [this] { pushDevTuning(); };

    label.setText (name, juce::dontSendNotification);
    label.setFont (montserratMediumFont (15.0f));
    label.setColour (juce::Label::textColourId, juce::Colour (0xFFFFFFFFu));
    label.setJustificationType (juce::Justification::centred);
    // The label lets clicks through to what lies beneath it.
    label.setInterceptsMouseClicks (false, false);
    devPanel.addAndMakeVisible (label);
}

void KorvaAudioProcessorEditor::setUpBarButton (BarButton& button, bool toggleable)
{
    addAndMakeVisible (button);
    button.addListener (this);

    // A click must flip the state; a merely "toggleable" JUCE button only says so to screen readers.
    if (toggleable)
        button.setClickingTogglesState (true);
}

void KorvaAudioProcessorEditor::setUpPanelToggle (BarButton& button, const juce::String& parameterID,
                                                  const juce::String& text, ButtonAttachment& attachment)
{
    advancedPanel.addAndMakeVisible (button);
    button.addListener (this);
    button.setText (text);
    button.setClickingTogglesState (true);
    button.roleStyle = true;
    button.setCornerRadius (12.0f);
    button.repaint();
    button.brightText = true;
    // The old attachment goes before the new one is made, so no two attachments drive the same
    // button at once.
    attachment.reset();
    attachment = makeButtonAttachment (processor.parameters, parameterID, button);
}

KorvaAudioProcessorEditor::SliderAttachment KorvaAudioProcessorEditor::makeSliderAttachment (
    juce::AudioProcessorValueTreeState& state, const juce::String& parameterID, juce::Slider& slider)
{
    tavAaxAutomation::tagParameterControl (slider, state, parameterID);

    // An unknown parameter ID leaves the control tagged but unbound, with an empty attachment.
    if (auto* parameter = state.getParameter (parameterID))
        return std::make_unique<juce::SliderParameterAttachment> (*parameter, slider, state.undoManager);

    return {};
}

KorvaAudioProcessorEditor::ButtonAttachment KorvaAudioProcessorEditor::makeButtonAttachment (
    juce::AudioProcessorValueTreeState& state, const juce::String& parameterID, juce::Button& button)
{
    tavAaxAutomation::tagParameterControl (button, state, parameterID);

    if (auto* parameter = state.getParameter (parameterID))
        return std::make_unique<juce::ButtonParameterAttachment> (*parameter, button, state.undoManager);

    return {};
}

//==============================================================================
void KorvaAudioProcessorEditor::styleRatioLabelEditor()
{
    ratioSlider.resetValueLabel();

    auto* editor = ratioValueLabel.getCurrentTextEditor();

    if (editor == nullptr)
        return;

    const auto textColour = ratioValueLabel.findColour (juce::Label::textColourId);
    editor->setOpaque (false);
    for (auto id : { juce::TextEditor::backgroundColourId, juce::TextEditor::outlineColourId,
                     juce::TextEditor::focusedOutlineColourId, juce::TextEditor::highlightColourId })
        editor->setColour (id, juce::Colours::transparentBlack);
    editor->setColour (juce::TextEditor::textColourId, textColour);
    editor->setColour (juce::TextEditor::highlightedTextColourId, textColour);
    editor->setColour (juce::CaretComponent::caretColourId, textColour);
    editor->setJustification (juce::Justification::centred);

    const auto font = ratioValueLabel.getFont();
    editor->applyFontToAllText (font);
    editor->setCaretVisible (true);
    // The entry starts from an empty field rather than the value text the label was showing.
    editor->setText ({}, false);
    editor->grabKeyboardFocus();

    // This centres the text vertically: a 30 px label with an 18 px font gives (30 − 18) / 2 = 6;
    // a font taller than the label gives no indent.
    const auto top = juce::roundToInt (((float) ratioValueLabel.getHeight() - font.getHeight()) / 2.0f);
    editor->setIndents (0, top < 1 ? 0 : top);

    // Cleared before the listener is added, so a Return from an earlier edit cannot count as
    // committing this one.
    ratioReturnWatch.returnPressed = false;
    editor->addKeyListener (&ratioReturnWatch);
}

void KorvaAudioProcessorEditor::applyRatioLabelText()
{
    // Escape and a click elsewhere leave the shown value text in the label, which must not be
    // applied again (12.34 would become 12.3, "ALL" 51).
    const auto committed = std::exchange (ratioReturnWatch.returnPressed, false);

    if (committed)
    {
        const auto text = ratioValueLabel.getText().trim();
        const auto current = ratioSlider.getValue();
        const auto minimum = ratioSlider.getMinimum();
        // The maximum is raised to at least the minimum, so the range handed to ratioEntryValue is
        // never inverted.
        const auto maximum = juce::jmax (ratioSlider.getMaximum(), minimum);
        const auto value = KnobTexts::ratioEntryValue (text, current, minimum, maximum,
                                                       [this] (const juce::String& t) { return ratioSlider.getValueFromText (t); });

        // Setting synchronously means the attachment has written the parameter before the label is
        // reset and shown again below; an unchanged entry causes no notification.
        if (value != current || std::isnan (value) || std::isnan (current))
            ratioSlider.setValue (value, juce::sendNotificationSync);
    }

    // Clears the slider's pressed state, then shows the value again.
    ratioSlider.resetValueLabel();
    ratioSlider.startValueDisplay();
}

void KorvaAudioProcessorEditor::pushDevTuning()
{
    processor.setDevTuning ((float) devSpeedKnob.getValue(), (float) devTailKnob.getValue(), (float) devDcKnob.getValue());
}

//==============================================================================
float KorvaAudioProcessorEditor::hpfGetHz() const
{
    // A missing parameter reads as 0, which the control shows as off.
    if (findParameter (ParameterIds::hpfSidechain) == nullptr)
        return 0.0f;

    // The raw value is rounded to the nearest index (3.6 becomes 4) before it is turned into
    // hertz.
    return SidechainScale::hpfHzForIndex (juce::roundToInt (rawValue (ParameterIds::hpfSidechain, 0.0f)));
}

void KorvaAudioProcessorEditor::hpfSetHz (float hz)
{
    setSidechainIndex (ParameterIds::hpfSidechain, SidechainScale::hpfIndexForHz (hz));
}

float KorvaAudioProcessorEditor::lpfGetHz() const
{
    if (findParameter (ParameterIds::lpfSidechain) == nullptr)
        return 0.0f;

    return SidechainScale::lpfHzForIndex (juce::roundToInt (rawValue (ParameterIds::lpfSidechain, 0.0f)));
}

void KorvaAudioProcessorEditor::lpfSetHz (float hz)
{
    setSidechainIndex (ParameterIds::lpfSidechain, SidechainScale::lpfIndexForHz (hz));
}

void KorvaAudioProcessorEditor::setSidechainIndex (const juce::String& parameterID, int index)
{
    // The index is in the parameter's own range and is normalised before the host is notified;
    // with a plain 0..20 range, index 5 becomes 0.25. A missing parameter is ignored.
    if (auto* parameter = findParameter (parameterID))
        parameter->setValueNotifyingHost (parameter->convertTo0to1 ((float) index));
}

void KorvaAudioProcessorEditor::beginSidechainGesture (const juce::String& parameterID)
{
    // Begin and end bracket a drag so the host records its changes as one gesture; each begin
    // needs a matching end.
    if (auto* parameter = findParameter (parameterID))
        parameter->beginChangeGesture();
}

void KorvaAudioProcessorEditor::endSidechainGesture (const juce::String& parameterID)
{
    if (auto* parameter = findParameter (parameterID))
        parameter->endChangeGesture();
}
