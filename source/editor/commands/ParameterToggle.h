#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// The normalised value a toggle writes: on when the parameter reads below 0.5, else off.
float toggledParameterValue (float normalisedValue) noexcept;

// Flips a switch parameter inside one host change gesture. Returns false, doing nothing, when
// the parameter does not exist.
bool toggleParameter (juce::AudioProcessorParameter* parameter);
