// Dirty tracking: the incremental update from the parameter listener (any thread, lock-free) and
// the full recompute on the message thread that follows every change.
#include "KorvaAudioProcessor.h"

#include "slots/DirtyCompare.h"

void KorvaAudioProcessor::registerTrackedParameters()
{
    for (size_t i = 0; i < TrackedParameters::ids.size(); ++i)
    {
        trackedParameters[i] = parameters.getParameter (TrackedParameters::ids[i]);
        parameters.addParameterListener (TrackedParameters::ids[i], this);
    }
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

bool KorvaAudioProcessor::parameterValuesMatch (const juce::String& identifier, float a, float b) noexcept
{
    return DirtyCompare::parameterValuesMatch (parameters, identifier, a, b);
}

void KorvaAudioProcessor::requestDirtyRefresh() noexcept
{
    refreshRequested.store (true, std::memory_order_release);
    poller.request();
}

void KorvaAudioProcessor::parameterChanged (const juce::String& parameterID, float)
{
    const auto index = findTrackedParameterIndex (parameterID);

    if (index >= 0 && ! applyGuard.isOpen())
    {
        const auto slot = activeSlot();
        auto& target = slots[(size_t) slot];
        const auto* parameter = trackedParameters[(size_t) index];
        const auto current = parameter != nullptr ? parameter->getValue() : 0.0f;
        const auto matches = parameterValuesMatch (parameterID, current, target.getBaselineValue (index));
        const auto mask = target.updateDirtyBit (index, ! matches);

        if (target.exchangeDirty (mask != 0))
            bumpStateChangeCounter();
    }

    requestDirtyRefresh();
}

void KorvaAudioProcessor::refreshDirtyMask()
{
    if (refreshRequested.exchange (false, std::memory_order_acq_rel))
    {
        const juce::ScopedLock sl (processorLock);
        const auto slot = activeSlot();
        auto& target = slots[(size_t) slot];
        juce::uint32 mask = 0;

        for (size_t i = 0; i < trackedParameters.size(); ++i)
            if (const auto* parameter = trackedParameters[i])
                if (! parameterValuesMatch (TrackedParameters::ids[i], parameter->getValue(), target.getBaselineValue ((int) i)))
                    mask |= (juce::uint32) 1 << i;

        target.setDirtyMask (mask);
        setSlotDirtyFlag (slot, mask != 0);
    }

    sendChangeMessage();   // posts nothing while no one listens
}
