#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace tavAaxAutomation
{
// The component property that tags a control with its parameter's index in the processor's list.
extern const juce::Identifier parameterProperty;

// Under the AAX wrapper type: tags the control with the parameter's index when the parameter
// exists and is automatable, and otherwise removes any older tag. Under any other wrapper type
// it does nothing.
void tagParameterControl (juce::Component& component, juce::AudioProcessorValueTreeState& state,
                          const juce::String& parameterId);

// An index that a host may take: a parameter of the processor that is automatable.
bool isAutomatableParameterIndex (const juce::AudioProcessor& processor, int index);
} // namespace tavAaxAutomation
