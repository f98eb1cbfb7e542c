#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// Loads the built KORVA.vst3 through JUCE's VST3 hosting, as a DAW would.
struct HostedPlugin
{
    static juce::File bundle() { return juce::File (KORVA_VST3_PATH); }
    static juce::File library() { return bundle().getChildFile ("Contents/x86_64-linux/KORVA.so"); }

    static std::unique_ptr<juce::AudioPluginInstance> load (double sampleRate = 48000.0, int blockSize = 512)
    {
        return loadFrom (bundle(), sampleRate, blockSize);
    }

    static std::unique_ptr<juce::AudioPluginInstance> loadFrom (const juce::File& vst3Bundle,
                                                                double sampleRate = 48000.0, int blockSize = 512)
    {
        juce::AudioPluginFormatManager formats;
        formats.addFormat (new juce::VST3PluginFormat());

        juce::OwnedArray<juce::PluginDescription> found;
        juce::VST3PluginFormat vst3;
        vst3.findAllTypesForFile (found, vst3Bundle.getFullPathName());

        if (found.isEmpty())
            return {};

        juce::String error;
        return formats.createPluginInstance (*found[0], sampleRate, blockSize, error);
    }

    // The plug-in's parameter of that name, as the host lists it; null where there is none.
    static juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& plugin, const juce::String& name)
    {
        for (auto* p : plugin.getParameters())
            if (p->getName (100) == name)
                return p;

        return nullptr;
    }
};
