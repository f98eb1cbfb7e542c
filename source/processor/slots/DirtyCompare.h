#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Whether a parameter differs from its baseline at the precision the editor shows, so that changes
// below display precision never mark a slot as modified. Lock- and allocation-free.
namespace DirtyCompare
{
// A real parameter value rounded as the editor shows it (double precision throughout). Detail is
// shown as a percentage of its range end.
double quantiseForCompare (const juce::String& identifier, double realValue, double rangeEnd) noexcept;

// Whether two normalised values of a parameter show the same; a NaN matches nothing. For an
// identifier the state does not know, the values must lie within 1e-6.
bool parameterValuesMatch (juce::AudioProcessorValueTreeState& state, const juce::String& identifier,
                           float a, float b) noexcept;
} // namespace DirtyCompare
