#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Reads a ".tav" preset file into the parameter state: validated, migrated from older formats,
// repaired to the current parameters and applied with the current Bypass kept. Any failure
// returns false and leaves the state untouched.
namespace PresetFileReader
{
bool loadInto (const juce::File& presetFile, juce::AudioProcessorValueTreeState& state);
} // namespace PresetFileReader
