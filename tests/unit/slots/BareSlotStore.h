#pragma once

#include "processor/ParameterLayout.h"
#include "processor/slots/SlotStore.h"

#include <BareAudioProcessor.h>

// A slot store over a bare parameter state, for slot tests that need no signal path, preset
// library or poller: refresh requests are counted and every preset key exists.
struct BareSlotStore
{
    using Host = BareAudioProcessor;

    BareSlotStore() { store.initialise(); }

    void set (const char* id, float realValue)
    {
        auto* parameter = parameters.getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (realValue));
        store.noteParameterChange (id);
    }

    Host host;
    juce::AudioProcessorValueTreeState parameters { host, nullptr, "PARAMETERS_V2", createParameterLayout() };
    int refreshRequests = 0;
    SlotStore store { parameters, [this] { ++refreshRequests; }, [] (const juce::String&) { return true; } };
};
