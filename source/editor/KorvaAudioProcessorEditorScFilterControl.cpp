/*
 * Shows a ScFilter value as a rounded pill with text. The colour depends on whether the value
 * counts as on and on hover. Mouse presses, drags, double-clicks and wheel moves go to `gestures`,
 * which reads and writes the value through the callbacks given to `setCallbacks`. `display` holds
 * the colour and text and cross-fades between old and new text. A timer at `frameIntervalMs`
 * watches for changes made elsewhere and drives the fades. `setCallbacks` starts that timer
 * itself, so the control is live as soon as its getter exists; `suspend` and `resume` stop and
 * restart it.
 */
#include "KorvaAudioProcessorEditor.h"

namespace
{
double nowMs()
{
    // Fractional milliseconds, so `display` advances its fades by real elapsed time rather than by
    // how regularly ticks arrive.
    return juce::Time::getMillisecondCounterHiRes();
}
} // namespace

void KorvaAudioProcessorEditor::ScFilterControl::configure (ScFilterSettings settings)
{
    gestures.setSettings (std::move (settings));
}

void KorvaAudioProcessorEditor::ScFilterControl::setCallbacks (ValueGetter getter, ValueSetter setter, Gesture begin, Gesture end)
{
    gestures.setCallbacks ({ std::move (getter), std::move (setter), std::move (begin), std::move (end) });
    // Snaps the display to what the new getter returns, then starts ticking.
    resume();
}

void KorvaAudioProcessorEditor::ScFilterControl::suspend()
{
    // Only the timer stops; `resume` later re-reads the value and resets the display, so nothing
    // is left mid-fade.
    stopTimer();
}

void KorvaAudioProcessorEditor::ScFilterControl::resume()
{
    showValueAtOnce();
    startTimer (frameIntervalMs);
}

juce::String KorvaAudioProcessorEditor::ScFilterControl::valueText (float value) const
{
    return scFilterValueText (gestures.getSettings(), value);
}

void KorvaAudioProcessorEditor::ScFilterControl::refreshDisplay()
{
    // `shownValue` is what the tick compares against to notice a value changed outside this
    // control.
    shownValue = gestures.currentValue();
    const auto colour = scFilterPillColour (scFilterIsOn (gestures.getSettings(), shownValue), isMouseOverOrDragging());

    // Repaints only when `display.refresh` reports true for the new colour and text.
    if (display.refresh (colour, valueText (shownValue), nowMs()))
        repaint();
}

void KorvaAudioProcessorEditor::ScFilterControl::showValueAtOnce()
{
    shownValue = gestures.currentValue();
    // `reset` rather than `refresh`: colour and text are set outright, with no fade from whatever
    // was shown before a suspend.
    display.reset (scFilterPillColour (scFilterIsOn (gestures.getSettings(), shownValue), isMouseOverOrDragging()),
                   valueText (shownValue));
    repaint();
}

void KorvaAudioProcessorEditor::ScFilterControl::userChangedValue()
{
    refreshDisplay();
    repaint();
}

void KorvaAudioProcessorEditor::ScFilterControl::timerCallback()
{
    // Idle, the tick only looks for a value changed elsewhere; it repaints while a fade runs,
    // and once more for the fade's last frame (also during a drag, or a cross-fade would stop
    // half-way while the mouse holds still).
    const auto wasFading = display.isFading();

    if (wasFading || ! juce::approximatelyEqual (gestures.currentValue(), shownValue))
        refreshDisplay();

    if (wasFading)
        repaint();
}

void KorvaAudioProcessorEditor::ScFilterControl::mouseEnter (const juce::MouseEvent&)
{
    refreshDisplay();
}

void KorvaAudioProcessorEditor::ScFilterControl::mouseExit (const juce::MouseEvent&)
{
    refreshDisplay();
}

void KorvaAudioProcessorEditor::ScFilterControl::mouseDown (const juce::MouseEvent&)
{
    gestures.press();
    refreshDisplay();
}

void KorvaAudioProcessorEditor::ScFilterControl::mouseDrag (const juce::MouseEvent& e)
{
    // The offset is the total distance from the mouse-down point, not the step since the last drag
    // event.
    const auto offset = e.position - e.mouseDownPosition;
    gestures.drag (offset.x, offset.y, e.mods.isShiftDown());
    userChangedValue();
}

void KorvaAudioProcessorEditor::ScFilterControl::mouseUp (const juce::MouseEvent&)
{
    gestures.release();
    userChangedValue();
}

void KorvaAudioProcessorEditor::ScFilterControl::mouseDoubleClick (const juce::MouseEvent&)
{
    // JUCE sends it after the second click's mouseUp, so its gesture never nests in the press's.
    gestures.doubleClick();
    userChangedValue();
}

void KorvaAudioProcessorEditor::ScFilterControl::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    gestures.wheel (wheel.deltaY, e.mods.isShiftDown());
    userChangedValue();
}

void KorvaAudioProcessorEditor::ScFilterControl::paint (juce::Graphics& g)
{
    // Each frame re-reads the value and moves the fade clock before drawing, so the painted state
    // matches the current value.
    refreshDisplay();
    display.advance (nowMs());

    g.setColour (display.getColour());
    // Inset by 1 px on each side with a 12 px corner radius; sizes are clamped at zero for a
    // component smaller than the inset.
    g.fillRoundedRectangle (1.0f, 1.0f, (float) juce::jmax (getWidth() - 2, 0), (float) juce::jmax (getHeight() - 2, 0), 12.0f);

    g.setFont (montserratMediumFont (15.0f));
    const juce::Rectangle<int> textArea (3, 0, juce::jmax (getWidth() - 6, 0), juce::jmax (getHeight(), 0));

    // The outgoing text is drawn under the new one only while its alpha is above zero, which gives
    // the cross-fade.
    if (const auto previousAlpha = display.previousTextAlpha(); previousAlpha > 0.0f)
    {
        g.setColour (juce::Colours::white.withAlpha (previousAlpha));
        g.drawFittedText (display.getPreviousText(), textArea, juce::Justification::centred, 1);
    }

    g.setColour (juce::Colours::white.withAlpha (display.textAlpha()));
    g.drawFittedText (display.getText(), textArea, juce::Justification::centred, 1);
}
