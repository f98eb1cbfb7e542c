#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// The eighteen host parameters in their four groups, in the order a host sees them.
juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();
