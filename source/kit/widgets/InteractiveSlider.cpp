/*
 * Implements a slider that shows its value while it is dragged and takes a typed value after a
 * double-click. Two display paths share valueTextAlpha and the one juce::Timer. With a value label
 * attached, timerCallback steps advanceValueLabel through the ValueLabelState stages from caption
 * to value and back. Without one, paint draws the value over the slider and advanceOverlayFade
 * fades it after a hold. A double-click either opens the attached label's editor or builds an
 * InlineEditLabel child. That child's hide callback, commitInlineEdit, parses the text through
 * getValueFromText and hands the label to retiredEditors instead of deleting it inside its own
 * callback.
 */
#include "InteractiveSlider.h"

#include "AnimationTiming.h"
#include "kit/looks/EmbeddedFonts.h"

#include <charconv>
#include <cmath>
#include <string>

namespace
{
// How long the drawn value stays at full strength after a release or an inline edit. It is passed
// as the timer interval, so the first tick marks the end of the hold.
constexpr int overlayHoldMs = 2500;
// Timer period while the overlay fades, about 30 ticks a second.
constexpr int overlayFadeIntervalMs = 33;
// Length of the overlay fade. Alpha falls linearly from 1 to 0 over this span, so 250 ms in gives
// 0.5.
constexpr double overlayFadeMs = 500.0;

// A small negative value rounded to two places can read "-0.00". Only that exact text is mapped to
// "0.00", so a value near zero shows no stray sign.
juce::String withoutNegativeZero (const juce::String& text)
{
    return text == "-0.00" ? juce::String ("0.00") : text;
}

// Jost wins over bold, and bold picks the bold Montserrat face, otherwise medium. withFallback
// selects the WithFallback variants; the editable field passes true and the drawn value passes
// false.
juce::Font pickFont (float height, bool bold, bool jost, bool withFallback)
{
    if (jost)
        return withFallback ? jostFontWithFallback (height) : jostFont (height);

    if (bold)
        return withFallback ? montserratBoldFontWithFallback (height) : montserratBoldFont (height);

    return withFallback ? montserratMediumFontWithFallback (height) : montserratMediumFont (height);
}
} // namespace

// Builds an ASCII copy in number with any separator written as '.', a leading '+' dropped and
// decimals cut to two, then hands it to std::from_chars. Only the end is trimmed here, so leading
// spaces are rejected as stray characters; getValueFromText trims both sides before calling this.
std::optional<double> parseDecimalEntry (const juce::String& text)
{
    const auto trimmed = text.trimEnd();
    std::string number;
    bool point = false, comma = false, digits = false;
    int decimals = -1; // digits kept after the separator; -1 before it

    for (int i = 0; i < trimmed.length(); ++i)
    {
        const auto c = trimmed[i];

        if (c >= '0' && c <= '9')
        {
            // Set on any digit, including ones dropped past the second decimal. So "." or "-"
            // alone give none, while "1.999" still parses as 1.99.
            digits = true;

            // Truncating the text, not the binary number, keeps "2.3" at 2.3 rather than 2.29.
            if (decimals < 0)
                number += (char) c;
            else if (decimals < 2)
            {
                number += (char) c;
                ++decimals;
            }
        }
        else if (c == '.' || c == ',')
        {
            // seen refers to whichever flag matches c, but the check below tests both, so "1.2,3"
            // and "1..2" are rejected alike.
            auto& seen = c == '.' ? point : comma;

            if (point || comma)
                return std::nullopt;

            seen = true;
            // From here each kept digit counts toward the two-decimal cap; for example "-1.239"
            // builds "-1.23".
            decimals = 0;
            number += '.';
        }
        else if ((c == '+' || c == '-') && i == 0)
        {
            // A '+' is accepted but not copied, since from_chars does not take a leading plus
            // sign.
            if (c == '-')
                number += '-';
        }
        else
        {
            // Spaces inside the number, letters, exponents and a sign after the first character
            // all end the parse with none.
            return std::nullopt;
        }
    }

    if (! digits)
        return std::nullopt;

    double value = 0.0;
    const auto* end = number.data() + number.size();
    // The fixed format rejects exponent forms. A magnitude too large for double reports an error,
    // and any unconsumed tail leaves rest short of end; either case returns none.
    const auto [rest, error] = std::from_chars (number.data(), end, value, std::chars_format::fixed);

    if (error != std::errc() || rest != end || ! std::isfinite (value))
        return std::nullopt;

    return value + 0.0; // -0 reads as 0
}

//==============================================================================
InteractiveSlider::InlineEditLabel::InlineEditLabel (juce::Colour colour, float height, bool useBold, bool useJost)
    : textColour (colour), fontHeight (height), bold (useBold), jost (useJost)
{
}

// Builds the field shown while the inline label is edited. Every background, outline, shadow and
// highlight colour is transparent, so only the text and caret, in the slider's value colour,
// appear over the slider. The caret starts hidden, and setUpInlineTextEditor shows it after taking
// focus.
juce::TextEditor* InteractiveSlider::InlineEditLabel::createEditorComponent()
{
    auto* field = new juce::TextEditor();
    field->setOpaque (false);

    for (const auto id : { juce::TextEditor::backgroundColourId, juce::TextEditor::outlineColourId,
                           juce::TextEditor::focusedOutlineColourId, juce::TextEditor::shadowColourId,
                           juce::TextEditor::highlightColourId })
        field->setColour (id, juce::Colours::transparentBlack);

    field->setColour (juce::TextEditor::textColourId, textColour);
    field->setColour (juce::TextEditor::highlightedTextColourId, textColour);
    field->setColour (juce::CaretComponent::caretColourId, textColour);
    field->setJustification (juce::Justification::centred);
    field->setFont (pickFont (fontHeight, bold, jost, true));
    field->setSelectAllWhenFocused (false);
    field->setScrollbarsShown (false);
    // Single-line, and Return does not start a new line, so Return ends the edit and the label
    // keeps the typed text for commitInlineEdit.
    field->setMultiLine (false, true);
    field->setReturnKeyStartsNewLine (false);
    field->setBorder ({});
    field->setCaretVisible (false);
    return field;
}

//==============================================================================
InteractiveSlider::InteractiveSlider()
{
    // No built-in text box: the value is shown by paint or by the attached label instead.
    setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
}

// The order matters. valueLabel is cleared first, so closeInlineEditor's endValueDisplay leaves
// the external label alone. closeInlineEditor empties onEditorHide before hiding, so
// commitInlineEdit cannot run during teardown. The timer stops before the retired editors are
// flushed.
InteractiveSlider::~InteractiveSlider()
{
    valueLabel = nullptr;
    closeInlineEditor();
    stopTimer();
    retiredEditors.flush();
    inlineEditor.reset();
}

juce::Label* InteractiveSlider::getInlineEditor() const noexcept
{
    return inlineEditor.get();
}

// The label's current text becomes the caption only while no caption is stored, so later
// attachments keep the first caption.
void InteractiveSlider::setValueLabel (juce::Label* label)
{
    valueLabel = label;

    if (valueLabel != nullptr && valueLabelCaption.isEmpty())
        valueLabelCaption = valueLabel->getText();
}

// Stops any sequence and returns the label to full alpha. The caption is restored only when the
// user is not editing the label's text. advanceValueLabel calls this when an edit begins
// mid-sequence.
void InteractiveSlider::resetValueLabel()
{
    if (valueLabel == nullptr)
        return;

    pressed = false;
    stopTimer();
    valueLabelState = ValueLabelState::idle;
    valueTextAlpha = 0.0f;

    if (! valueLabel->isBeingEdited() && valueLabelCaption.isNotEmpty())
        showLabelText (valueLabelCaption);

    valueLabel->setAlpha (1.0f);
    repaint();
}

// Does nothing while the label is being edited. The caption is restored first, so a sequence
// restarted mid-fade begins from the caption at full alpha.
void InteractiveSlider::startValueDisplay()
{
    if (valueLabel == nullptr || valueLabel->isBeingEdited())
        return;

    if (valueLabelCaption.isNotEmpty())
        showLabelText (valueLabelCaption);

    valueLabel->setAlpha (1.0f);
    valueTextAlpha = 0.0f;
    enterLabelState (ValueLabelState::captionFadesOut);
    startTimer (TavUI::frameIntervalMs);
}

// Returns early when no timer is running, so a call with nothing animating leaves the label's text
// untouched. Otherwise the display ends at once through endValueDisplay.
void InteractiveSlider::finishAnimation()
{
    if (! isTimerRunning())
        return;

    stopTimer();
    overlayFading = false;
    valueLabelState = ValueLabelState::idle;
    endValueDisplay();
}

void InteractiveSlider::closeInlineEditor()
{
    if (inlineEditor == nullptr)
        return;

    inlineEditing = false;

    if (auto* editor = inlineEditor->getCurrentTextEditor())
        editor->setCaretVisible (false);

    // Emptied first: closing this way applies nothing.
    inlineEditor->onEditorHide = nullptr;
    inlineEditor->hideEditor (true);
    // Here the label is removed and deleted at once, outside its own callback. commitInlineEdit,
    // which runs inside that callback, must defer deletion instead.
    removeChildComponent (inlineEditor.get());
    inlineEditor.reset();

    endValueDisplay();

    if (valueLabel != nullptr)
        valueLabel->setAlpha (1.0f);

    // Stops any overlay hold or fade, so no value text comes back after the field closes.
    stopTimer();
    repaint();
}

// A caller-set textFromValue replaces the default text. The default has two decimals, so 0.5 gives
// "0.50".
juce::String InteractiveSlider::getTextFromValue (double value)
{
    if (textFromValue)
        return textFromValue (value);

    return withoutNegativeZero (juce::String (value, 2));
}

// Empty text keeps the current value, so an edit closed with nothing typed changes nothing.
// Unparsable text also falls back to the current value. valueFromText, when set, gets the trimmed
// text and the current value. The result is clamped, so typing 150 on a 0..100 range gives 100.
double InteractiveSlider::getValueFromText (const juce::String& text)
{
    const auto trimmed = text.trim();
    const auto current = getValue();

    if (trimmed.isEmpty())
        return current;

    double value = current;

    if (valueFromText)
        value = valueFromText (trimmed, current);
    else if (const auto parsed = parseDecimalEntry (trimmed))
        value = *parsed;

    return juce::jlimit (getMinimum(), getMaximum(), value);
}

//==============================================================================
void InteractiveSlider::applyDragSensitivity (const juce::MouseEvent& event)
{
    // Shift swaps in the longer distance, so with the defaults a full sweep takes 4000 instead of
    // 500 pixels. It is checked on every press and drag, so pressing Shift mid-drag takes effect.
    setMouseDragSensitivity (event.mods.isShiftDown() ? fineDragDistance : dragDistance);
}

void InteractiveSlider::mouseDown (const juce::MouseEvent& event)
{
    applyDragSensitivity (event);
    juce::Slider::mouseDown (event);

    // Label mode marks the press so the sequence can wait at full value until release. Overlay
    // mode shows the value at once and stops the timer, so nothing fades while the mouse is held.
    if (valueLabel != nullptr)
    {
        pressed = true;
        startValueDisplay();
    }
    else
    {
        showValueOverlay();
    }
}

void InteractiveSlider::mouseDrag (const juce::MouseEvent& event)
{
    applyDragSensitivity (event);

    if (isEnabled())
        juce::Slider::mouseDrag (event);
}

void InteractiveSlider::mouseUp (const juce::MouseEvent& event)
{
    juce::Slider::mouseUp (event);

    if (valueLabel != nullptr)
    {
        pressed = false;

        // Release restarts the timer only when the fade-in finished while the mouse was still
        // down. A release during an earlier stage just clears pressed, and the fade-in then moves
        // on to valueHolds by itself.
        if (valueLabelState == ValueLabelState::waitingForRelease)
        {
            enterLabelState (ValueLabelState::valueHolds);
            startTimer (TavUI::frameIntervalMs);
        }
    }
    else
    {
        // The overlay stays full for 2.5 s, then the first timer tick starts the fade.
        holdValueOverlayFor (overlayHoldMs);
    }
}

void InteractiveSlider::mouseDoubleClick (const juce::MouseEvent&)
{
    // A double-click while the inline field is open is ignored, so the field is not rebuilt.
    if (inlineEditing)
        return;

    if (valueLabel != nullptr)
    {
        if (! valueLabel->isBeingEdited())
        {
            // The value display ends first, so the label shows its caption at full alpha before
            // its editor opens.
            endValueDisplay();
            valueLabel->showEditor();
        }

        return;
    }

    openInlineEditor();
}

//==============================================================================
juce::Font InteractiveSlider::valueFont() const
{
    return pickFont (valueFontHeight, valueFontBold, valueFontJost, false);
}

juce::Colour InteractiveSlider::valueTextColour() const
{
    return findColour (juce::Slider::textBoxTextColourId);
}

void InteractiveSlider::paint (juce::Graphics& g)
{
    juce::Slider::paint (g);

    // Nothing is drawn while the inline field is open or the overlay has fully faded. In label
    // mode the sequence also raises valueTextAlpha, so the value is drawn on the slider too unless
    // showValueText is false.
    if (! showValueText || inlineEditing || valueTextAlpha <= 0.0f)
        return;

    const auto colour = valueTextColour();
    // The colour's own alpha is scaled by the fade, so 200 at 0.5 gives 100.
    const auto alpha = juce::jmin (255, juce::roundToInt ((float) colour.getAlpha() * valueTextAlpha));
    g.setColour (colour.withAlpha ((juce::uint8) alpha));
    g.setFont (valueFont());

    // The text box is the font height plus 6 px, centred vertically over the full width, drawn on
    // one line.
    const auto h = juce::roundToInt (valueFontHeight + 6.0f);
    g.drawFittedText (withoutNegativeZero (getTextFromValue (getValue())),
                      { 0, (getHeight() - h) / 2, getWidth(), h },
                      juce::Justification::centred, 1);
}

void InteractiveSlider::valueChanged()
{
    repaint();

    // Automation follows in the label only while the value is on show.
    if (valueLabel != nullptr && ! valueLabel->isBeingEdited() && valueTextAlpha > 0.0f)
        showLabelText (getTextFromValue (getValue()));
}

//==============================================================================
bool InteractiveSlider::labelIsBeingEdited() const
{
    return valueLabel != nullptr && valueLabel->isBeingEdited();
}

// Every caller checks valueLabel for null first. dontSendNotification keeps these display swaps
// from reaching the label's listeners.
void InteractiveSlider::showLabelText (const juce::String& text)
{
    valueLabel->setText (text, juce::dontSendNotification);
}

// Shows the value at full strength at once and stops any running hold or fade. overlayFading false
// makes the next timer tick begin a fresh fade instead of continuing the old one.
void InteractiveSlider::showValueOverlay()
{
    stopTimer();
    overlayFading = false;
    valueTextAlpha = 1.0f;
    repaint();
}

// The timer's first tick ends the hold: advanceOverlayFade sees overlayFading false, records the
// start time and switches to the fade interval.
void InteractiveSlider::holdValueOverlayFor (int ms)
{
    showValueOverlay();
    startTimer (ms);
}

// Shared end of both display paths. The value text vanishes, and with a label the caption returns
// at full alpha and the label is made visible. Stopping the timer is left to the callers.
void InteractiveSlider::endValueDisplay()
{
    valueTextAlpha = 0.0f;

    if (valueLabel != nullptr)
    {
        if (! valueLabel->isBeingEdited() && valueLabelCaption.isNotEmpty())
            showLabelText (valueLabelCaption);

        valueLabel->setAlpha (1.0f);
        valueLabel->setVisible (true);
    }

    repaint();
}

// Each stage's progress is measured from this stamp, so entering a stage restarts its clock.
void InteractiveSlider::enterLabelState (ValueLabelState state)
{
    valueLabelState = state;
    valueLabelStateStart = juce::Time::getMillisecondCounter();
}

// One timer serves both paths, and the path is chosen by whether a label is attached at the moment
// of the tick.
void InteractiveSlider::timerCallback()
{
    if (valueLabel != nullptr)
        advanceValueLabel();
    else
        advanceOverlayFade();
}

void InteractiveSlider::advanceValueLabel()
{
    // An edit opened mid-sequence stops it without touching the text being typed.
    if (labelIsBeingEdited())
    {
        resetValueLabel();
        return;
    }

    // An unsigned difference on the same millisecond counter that enterLabelState stamps.
    const auto elapsed = juce::Time::getMillisecondCounter() - valueLabelStateStart;
    const auto progress = [elapsed] (int durationMs)
    {
        // jmax treats a zero or negative duration as 1 ms, so that stage completes on the next
        // tick. For example, 25 ms into a 50 ms stage gives 0.5.
        return juce::jlimit (0.0f, 1.0f, (float) elapsed / (float) juce::jmax (1, durationMs));
    };

    switch (valueLabelState)
    {
        case ValueLabelState::captionFadesOut:
        {
            const auto t = progress (captionFadeOutMs);
            // Only the caption fades here; the value text stays hidden.
            valueTextAlpha = 0.0f;
            valueLabel->setAlpha (1.0f - t);

            if (t >= 1.0f)
            {
                // The text is swapped only once the label is fully transparent, so the switch is
                // never seen.
                showLabelText (getTextFromValue (getValue()));
                valueLabel->setAlpha (0.0f);
                enterLabelState (ValueLabelState::valueFadesIn);
            }
            break;
        }

        case ValueLabelState::valueFadesIn:
        {
            const auto t = progress (valueFadeInMs);
            valueTextAlpha = t;
            valueLabel->setAlpha (t);

            if (t >= 1.0f)
            {
                // A held mouse parks the sequence at full value with the timer stopped, and
                // mouseUp resumes it in valueHolds with a fresh stamp.
                if (pressed)
                {
                    valueLabelState = ValueLabelState::waitingForRelease;
                    stopTimer();
                }
                else
                {
                    enterLabelState (ValueLabelState::valueHolds);
                }
            }
            break;
        }

        case ValueLabelState::waitingForRelease:
            stopTimer();
            break;

        case ValueLabelState::valueHolds:
            valueTextAlpha = 1.0f;
            valueLabel->setAlpha (1.0f);

            // A negative hold counts as zero. The hold is timed from entering this stage, which
            // mouseUp restamps on release.
            if (elapsed >= (juce::uint32) juce::jmax (0, valueHoldMs))
                enterLabelState (ValueLabelState::valueFadesOut);
            break;

        case ValueLabelState::valueFadesOut:
        {
            const auto t = progress (valueFadeOutMs);
            valueTextAlpha = 1.0f - t;
            valueLabel->setAlpha (1.0f - t);

            if (t >= 1.0f)
            {
                // With no caption, the label keeps the last value text as it fades back in.
                if (valueLabelCaption.isNotEmpty())
                    showLabelText (valueLabelCaption);

                valueLabel->setAlpha (0.0f);
                valueTextAlpha = 0.0f;
                enterLabelState (ValueLabelState::captionFadesIn);
            }
            break;
        }

        case ValueLabelState::captionFadesIn:
        {
            const auto t = progress (captionFadeInMs);
            valueLabel->setAlpha (t);

            if (t >= 1.0f)
            {
                valueLabelState = ValueLabelState::idle;
                stopTimer();
            }
            break;
        }

        case ValueLabelState::idle:
            // Reached only if the timer fires with no sequence running, in which case it just
            // stops.
            stopTimer();
            break;
    }

    repaint();
}

// Called first at the end of the hold, then every 33 ms. It measures wall-clock milliseconds, not
// the counter the label stages use.
void InteractiveSlider::advanceOverlayFade()
{
    const auto now = juce::Time::currentTimeMillis();

    if (! overlayFading)
    {
        overlayFading = true;
        overlayFadeStart = now;
        startTimer (overlayFadeIntervalMs);
        return;
    }

    const auto elapsed = (double) (now - overlayFadeStart);
    // A linear fade: 200 ms into the 500 ms span gives 0.6.
    valueTextAlpha = (float) juce::jlimit (0.0, 1.0, 1.0 - elapsed / overlayFadeMs);
    repaint();

    // The fade ends once more than 499 ms have passed, when alpha is at most 0.002, instead of one
    // tick later.
    if (elapsed > overlayFadeMs - 1.0)
    {
        stopTimer();
        endValueDisplay();
    }
}

//==============================================================================
void InteractiveSlider::openInlineEditor()
{
    inlineEditing = true;
    endValueDisplay();

    const auto colour = valueTextColour();
    auto label = std::make_unique<InlineEditLabel> (colour, valueFontHeight, valueFontBold, valueFontJost);
    addAndMakeVisible (*label);

    const auto h = juce::jmax (0, juce::roundToInt (valueFontHeight + 2.0f));
    label->setBounds (0, juce::jmax (0, (getHeight() - h) / 2), getWidth(), h);
    label->setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    label->setColour (juce::Label::outlineColourId, juce::Colours::transparentBlack);
    label->setColour (juce::Label::textColourId, colour);
    label->setJustificationType (juce::Justification::centred);
    label->setFont (valueFont());
    label->setText ({}, juce::dontSendNotification);
    label->setEditable (true, true, true);

    label->showEditor();
    // The hold applied after this edit. commitInlineEdit uses it once, then resets it to -1.
    holdAfterEditMs = overlayHoldMs;

    inlineEditor = std::move (label);
    setUpInlineTextEditor (*inlineEditor);
    // Every way the field closes ends here, except closeInlineEditor, which empties this callback
    // first.
    inlineEditor->onEditorHide = [this] { commitInlineEdit(); };
}

void InteractiveSlider::setUpInlineTextEditor (InlineEditLabel& label)
{
    // Null if the label's editor is not open, in which case the field keeps its created settings.
    auto* editor = label.getCurrentTextEditor();

    if (editor == nullptr)
        return;

    editor->setText ({}, false);
    editor->setCaretPosition (0);
    editor->grabKeyboardFocus();
    editor->setMultiLine (false, true);
    editor->setReturnKeyStartsNewLine (false);
    editor->setCaretVisible (true);
    editor->setColour (juce::CaretComponent::caretColourId, valueTextColour());
    editor->setBorder ({});
    editor->setJustification (juce::Justification::centred);
    // The top indent centres the line vertically. With the 18 px font the label is 20 px tall,
    // giving (20 − 18) / 2 = 1 px.
    editor->setIndents (0, juce::jmax (0, juce::roundToInt (((float) label.getHeight() - valueFontHeight) * 0.5f)));
}

void InteractiveSlider::commitInlineEdit()
{
    if (inlineEditor == nullptr)
        return;

    // Return has copied the typed text into the label; Escape and a lost focus leave it empty.
    const auto text = inlineEditor->getText().trim();

    // This runs inside the label's own hide callback, so the label is deleted on a later turn. It
    // is retired before the value is applied, so a listener that closes the field finds none.
    inlineEditor->setVisible (false);
    retiredEditors.retire (std::move (inlineEditor));

    // Empty text returns the current value, so nothing is set after Escape or a lost focus.
    const auto value = getValueFromText (text);

    // Only a changed value is set, so listeners hear nothing from a cancelled or unchanged edit.
    if (value != getValue())
        setValue (value, juce::sendNotificationSync);

    inlineEditing = false;
    // A hold under 1 ms falls back to the 2.5 s default, which covers the -1 left by an earlier
    // commit.
    holdValueOverlayFor (holdAfterEditMs < 1 ? overlayHoldMs : holdAfterEditMs);
    holdAfterEditMs = -1;
}
