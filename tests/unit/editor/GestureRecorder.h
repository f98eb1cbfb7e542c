/*
 * Logs what a host would receive from one parameter, writing brackets for gesture starts and ends
 * and "v" for each value change along with the new value. The recorder registers in its
 * constructor and unregisters in its destructor, so it must not outlive the parameter.
 * findParameter looks up a ranged parameter by its ID.
 */
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <string>
#include <vector>

// Records what a host hears of one parameter: "(" and ")" for a gesture, "v" for a value.
struct GestureRecorder : juce::AudioProcessorParameter::Listener
{
    explicit GestureRecorder (juce::AudioProcessorParameter& p) : parameter (p)   { parameter.addListener (this); }
    ~GestureRecorder() override                                                    { parameter.removeListener (this); }

    void parameterValueChanged (int, float newValue) override   { events += "v"; values.push_back (newValue); }
    void parameterGestureChanged (int, bool starting) override  { events += starting ? "(" : ")"; }

    juce::AudioProcessorParameter& parameter;
    std::string events;
    std::vector<float> values;
};

inline juce::RangedAudioParameter* findParameter (juce::AudioProcessor& processor, const juce::String& id)
{
    // Scans every parameter; one that is not a RangedAudioParameter is skipped, and no match gives
    // nullptr.
    for (auto* p : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p); ranged != nullptr && ranged->paramID == id)
            return ranged;
    return nullptr;
}
