#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// The limiter button steps through its modes Off -> Safe -> Aggro -> Off.
int nextLimiterModeIndex (int currentIndex, int numChoices) noexcept;      // 0 when there are none
float limiterModeNormalisedValue (int index, int numChoices) noexcept;     // index / (n - 1), 0 for n <= 1

// Writes the next mode inside one host change gesture and returns its index.
int cycleLimiterMode (juce::AudioParameterChoice& parameter);
