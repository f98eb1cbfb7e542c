#include "KorvaAudioProcessorEditor.h"

void KorvaAudioProcessorEditor::ScFilterControl::configure (const juce::String& newName, float newMinimum, float newMaximum,
                                                            float newStep, bool newOffAboveRange, bool newShowKilohertz)
{
    name = newName;
    minimum = newMinimum;
    maximum = newMaximum;
    step = newStep;
    offAboveRange = newOffAboveRange;
    showKilohertz = newShowKilohertz;
}

void KorvaAudioProcessorEditor::ScFilterControl::setCallbacks (ValueGetter getter, ValueSetter setter, Gesture begin, Gesture end)
{
    getValue = std::move (getter);
    setValue = std::move (setter);
    beginGesture = std::move (begin);
    endGesture = std::move (end);
    repaint();
}

juce::String KorvaAudioProcessorEditor::ScFilterControl::valueText (float value) const
{
    if (! isOn (value))
        return name + ": OFF";

    if (showKilohertz)
        return name + ": " + juce::String (value / 1000.0f, 1) + "khz";

    return name + ": " + juce::String (juce::roundToInt (value)) + "hz";
}

void KorvaAudioProcessorEditor::ScFilterControl::paint (juce::Graphics& g)
{
    const auto value = currentValue();

    g.setColour (juce::Colour (isOn (value) ? 0xFFBE1E2Cu : 0xFF2D2D2Du));
    g.fillRoundedRectangle (1.0f, 1.0f, (float) juce::jmax (getWidth() - 2, 0), (float) juce::jmax (getHeight() - 2, 0), 12.0f);

    g.setColour (juce::Colours::white);
    g.setFont (montserratMediumFont (15.0f));
    g.drawFittedText (valueText (value), juce::Rectangle<int> (3, 0, juce::jmax (getWidth() - 6, 0), juce::jmax (getHeight(), 0)),
                      juce::Justification::centred, 1);
}
