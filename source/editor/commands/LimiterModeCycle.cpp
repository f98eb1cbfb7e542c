/*
 * Works out the limiter button's next mode index, wrapping back to 0 after the last choice. It
 * writes that index to the host as the normalised value index / (n - 1), and does so inside one
 * change gesture.
 */
#include "LimiterModeCycle.h"

int nextLimiterModeIndex (int currentIndex, int numChoices) noexcept
{
    if (numChoices <= 0)
        return 0;

    // The second "+ numChoices" and "%" keep the result in 0..n-1 for a negative index as well.
    // With 3 choices, 2 gives 0 and -5 gives 2.
    return ((currentIndex + 1) % numChoices + numChoices) % numChoices;
}

float limiterModeNormalisedValue (int index, int numChoices) noexcept
{
    if (numChoices <= 1)
        return 0.0f;

    // With 3 choices the indices 0, 1 and 2 map to 0, 0.5 and 1.
    return (float) index / (float) (numChoices - 1);
}

int cycleLimiterMode (juce::AudioParameterChoice& parameter)
{
    const auto numChoices = parameter.choices.size();
    const auto next = nextLimiterModeIndex (parameter.getIndex(), numChoices);

    // The gesture lets the host record the whole jump as one automation edit.
    parameter.beginChangeGesture();
    parameter.setValueNotifyingHost (limiterModeNormalisedValue (next, numChoices));
    parameter.endChangeGesture();
    return next;
}
