#pragma once

#include "processor/ParameterLayout.h"
#include "processor/slots/SlotStore.h"

// A slot store over a bare parameter state, for slot tests that need no signal path, preset
// library or poller: refresh requests are counted and every preset key exists.
struct BareSlotStore
{
    struct Host final : juce::AudioProcessor
    {
        const juce::String getName() const override { return "Host"; }
        void prepareToPlay (double, int) override {}
        void releaseResources() override {}
        using juce::AudioProcessor::processBlock;
        void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
        double getTailLengthSeconds() const override { return 0.0; }
        bool acceptsMidi() const override { return false; }
        bool producesMidi() const override { return false; }
        juce::AudioProcessorEditor* createEditor() override { return nullptr; }
        bool hasEditor() const override { return false; }
        int getNumPrograms() override { return 1; }
        int getCurrentProgram() override { return 0; }
        void setCurrentProgram (int) override {}
        const juce::String getProgramName (int) override { return {}; }
        void changeProgramName (int, const juce::String&) override {}
        void getStateInformation (juce::MemoryBlock&) override {}
        void setStateInformation (const void*, int) override {}
    };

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
