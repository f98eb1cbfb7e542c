/*
 * Finds a tracked identifier's index by comparing precomputed hashes before strings, and reads
 * each tracked parameter's normalised value from the state.
 */
#include "TrackedParameters.h"

namespace TrackedParameters
{
int indexOf (const juce::String& identifier) noexcept
{
    const auto hash = identifier.hashCode();

    for (size_t i = 0; i < ids.size(); ++i)
        if (hashes[i] == hash && identifier == ids[i])
            return (int) i;

    return -1;
}

Values currentValues (juce::AudioProcessorValueTreeState& state)
{
    Values values {};

    for (size_t i = 0; i < ids.size(); ++i)
        if (auto* parameter = state.getParameter (ids[i]))
            values[i] = parameter->getValue();

    return values;
}
} // namespace TrackedParameters
