/*
 * Flips a switch parameter between its normalised ends, writing the new value to the host inside
 * one change gesture.
 */
#include "ParameterToggle.h"

float toggledParameterValue (float normalisedValue) noexcept
{
    // Exactly 0.5 counts as on, so the toggle writes 0.
    return normalisedValue < 0.5f ? 1.0f : 0.0f;
}

bool toggleParameter (juce::AudioProcessorParameter* parameter)
{
    if (parameter == nullptr)
        return false;

    parameter->beginChangeGesture();
    parameter->setValueNotifyingHost (toggledParameterValue (parameter->getValue()));
    parameter->endChangeGesture();
    return true;
}
