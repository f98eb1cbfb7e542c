#pragma once

#include "FuzzPromise.h"
#include "TemporaryHome.h"
#include "processor/KorvaAudioProcessor.h"

#include <cmath>
#include <vector>

namespace FuzzSupport
{
// One processor for the whole run, with JUCE initialised and HOME in a temporary folder. JUCE and
// the processor are left alive at exit: static destruction would take JUCE's own shutdown list
// down before the initialiser that empties it.
inline KorvaAudioProcessor& processor()
{
    static TemporaryHome home;
    static auto* initialiser = new juce::ScopedJuceInitialiser_GUI();
    static auto* instance = new KorvaAudioProcessor();
    juce::ignoreUnused (initialiser);
    return *instance;
}

inline std::vector<float> parameterValues (KorvaAudioProcessor& p)
{
    std::vector<float> values;

    for (auto* parameter : p.getParameters())
        values.push_back (parameter->getValue());

    return values;
}

// Everything a load or restore may change: the values, the parameter tree and the saved state.
struct Observed
{
    std::vector<float> values;
    juce::String tree;
    juce::MemoryBlock state;

    bool operator== (const Observed& other) const
    {
        return values == other.values && tree == other.tree && state == other.state;
    }
};

inline Observed observe (KorvaAudioProcessor& p)
{
    Observed observed { parameterValues (p), p.parameters.copyState().toXmlString(), {} };
    p.getStateInformation (observed.state);
    return observed;
}

inline void checkValuesInRange (KorvaAudioProcessor& p)
{
    for (auto value : parameterValues (p))
        FUZZ_PROMISE (std::isfinite (value) && value >= 0.0f && value <= 1.0f, "a value out of its range");
}

// Saving what was accepted, restoring it and saving again gives the same bytes.
inline void checkSaveRestoreSaveIsStable (KorvaAudioProcessor& p)
{
    juce::MemoryBlock first, second;
    p.getStateInformation (first);
    p.setStateInformation (first.getData(), (int) first.getSize());
    p.getStateInformation (second);
    FUZZ_PROMISE (first == second, "save, restore, save is not stable");
}
} // namespace FuzzSupport
