// Dirty tracking: the processor listens to the tracked parameters and hands each change to the
// slot store (any thread, lock-free); the poller runs the store's full recompute on the message
// thread.
#include "KorvaAudioProcessor.h"

void KorvaAudioProcessor::registerTrackedParameters()
{
    for (const auto* id : TrackedParameters::ids)
        parameters.addParameterListener (id, this);
}

void KorvaAudioProcessor::removeParameterListeners()
{
    for (const auto* id : TrackedParameters::ids)
        parameters.removeParameterListener (id, this);
}

int KorvaAudioProcessor::findTrackedParameterIndex (const juce::String& identifier) noexcept
{
    return TrackedParameters::indexOf (identifier);
}

void KorvaAudioProcessor::parameterChanged (const juce::String& parameterID, float)
{
    slotStore.noteParameterChange (parameterID);
}
