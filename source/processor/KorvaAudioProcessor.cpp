#include "KorvaAudioProcessor.h"

#include "ParameterLayout.h"

#include <cmath>

namespace
{
constexpr int pollerIntervalMs = 16;

float sanitisedTuningValue (float value) noexcept
{
    if (! std::isfinite (value))
        return 50.0f;

    return juce::jlimit (0.0f, 100.0f, value);
}
} // namespace

//==============================================================================
KorvaAudioProcessor::KorvaAudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      parameters (*this, nullptr, "PARAMETERS_V2", createParameterLayout())
{
    // The live state names the sidechain index scale it uses, so a capture taken before anything
    // was applied is never mistaken for the older scale.
    parameters.state.setProperty ("scFilterVersion", 1, nullptr);

    // Creates the preset folders and brings the factory presets up to date: file I/O, here.
    presetLibrary = std::make_unique<PresetLibrary> (parameters, "KORVA");

    for (size_t i = 0; i < rawParameters.size(); ++i)
        rawParameters[i] = parameters.getRawParameterValue (ParameterIds::all[i]);

    resetMeters();

    registerTrackedParameters();
    initialiseSlots();

    poller.startTimer (pollerIntervalMs);
}

KorvaAudioProcessor::~KorvaAudioProcessor()
{
    // Every timer stops before any member goes.
    poller.stopTimer();
    poller.cancel();
    defaultPresetTimer.stopTimer();
    poller.cancel();

    removeParameterListeners();
}

//==============================================================================
const juce::String KorvaAudioProcessor::getName() const
{
    return "KORVA";
}

void KorvaAudioProcessor::prepareToPlay (double, int)
{
    prepareSlots();
}

void KorvaAudioProcessor::releaseResources()
{
    poller.cancel();
}

void KorvaAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    for (auto channel = getTotalNumInputChannels(); channel < getTotalNumOutputChannels(); ++channel)
        buffer.clear (channel, 0, buffer.getNumSamples());
}

bool KorvaAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto output = layouts.getMainOutputChannelSet();

    if (output != juce::AudioChannelSet::mono() && output != juce::AudioChannelSet::stereo())
        return false;

    return layouts.getMainInputChannelSet() == output;
}

juce::AudioProcessorEditor* KorvaAudioProcessor::createEditor()
{
    return new juce::GenericAudioProcessorEditor (*this);
}

//==============================================================================
float KorvaAudioProcessor::getPeakLevelDb (int channel) const noexcept
{
    return peakLevelDb[channel == 0 ? 0 : 1].load();
}

float KorvaAudioProcessor::getGainReductionDb (int channel) const noexcept
{
    return gainReductionDb[channel == 0 ? 0 : 1].load();
}

void KorvaAudioProcessor::setDevTuning (float speed, float tail, float dc) noexcept
{
    devSpeed.store (sanitisedTuningValue (speed), std::memory_order_relaxed);
    devTail.store (sanitisedTuningValue (tail), std::memory_order_relaxed);
    devDc.store (sanitisedTuningValue (dc), std::memory_order_relaxed);
}

void KorvaAudioProcessor::resetMeters() noexcept
{
    for (auto& reduction : gainReductionDb)
        reduction.exchange (0.0f);

    for (auto& peak : peakLevelDb)
        peak.exchange (-100.0f);
}

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new KorvaAudioProcessor();
}
