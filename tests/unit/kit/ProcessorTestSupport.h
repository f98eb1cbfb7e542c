#pragma once

#include "processor/MakerFolder.h"

#include <BareAudioProcessor.h>

#include <juce_audio_processors/juce_audio_processors.h>

// Processors made while this lives get the given wrapper type, as a plug-in client sets it.
class ScopedWrapperType
{
public:
    explicit ScopedWrapperType (juce::AudioProcessor::WrapperType type)
    {
        juce::AudioProcessor::setTypeOfNextNewPlugin (type);
    }

    ~ScopedWrapperType()
    {
        juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    }

    JUCE_DECLARE_NON_COPYABLE (ScopedWrapperType)
};

// A file stands in place of the maker's folder while this lives, so nothing can be written there.
class ScopedBlockedMakerFolder
{
public:
    ScopedBlockedMakerFolder()
    {
        makerFolder().deleteRecursively();
        makerFolder().getParentDirectory().createDirectory();
        blocked = makerFolder().replaceWithText ("not a folder");
    }

    ~ScopedBlockedMakerFolder()
    {
        makerFolder().deleteFile();
    }

    bool isBlocked() const { return blocked && makerFolder().existsAsFile(); }

private:
    bool blocked = false;

    JUCE_DECLARE_NON_COPYABLE (ScopedBlockedMakerFolder)
};

// The smallest processor with a parameter state: "gain" (0), "mode" (1) and "fixed" (2), which is
// not automatable.
class TestProcessor final : public BareAudioProcessor
{
public:
    TestProcessor() : state (*this, nullptr, "TEST", makeLayout()) {}

    juce::AudioProcessorValueTreeState state;

private:
    static juce::AudioProcessorValueTreeState::ParameterLayout makeLayout()
    {
        juce::AudioProcessorValueTreeState::ParameterLayout layout;
        layout.add (std::make_unique<juce::AudioParameterFloat> ("gain", "Gain", 0.0f, 1.0f, 0.5f));
        layout.add (std::make_unique<juce::AudioParameterBool> ("mode", "Mode", false));
        layout.add (std::make_unique<juce::AudioParameterFloat> ("fixed", "Fixed", juce::NormalisableRange<float> (0.0f, 1.0f), 0.5f,
                                                                 juce::AudioParameterFloatAttributes().withAutomatable (false)));
        return layout;
    }
};
