#include "KorvaAudioProcessor.h"
#include "editor/KorvaAudioProcessorEditor.h"
#include "kit/looks/EmbeddedFonts.h"
#include "kit/rescale/Editor.h"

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

constexpr size_t parameterIndex (const char* id) noexcept
{
    for (size_t i = 0; i < ParameterIds::all.size(); ++i)
        if (ParameterIds::all[i] == id)
            return i;

    return ParameterIds::all.size();
}

// The controls as plain numbers, read once per sub-block from the parameters' atomic raw values.
KorvaDsp::BlockParameters readBlockParameters (const std::array<std::atomic<float>*, ParameterIds::numParameters>& raw,
                                               const std::atomic<float>& devSpeed, const std::atomic<float>& devTail,
                                               const std::atomic<float>& devDc, const std::atomic<bool>& devV3) noexcept
{
    const auto value = [&raw] (const char* id) { return raw[parameterIndex (id)]->load (std::memory_order_relaxed); };
    const auto on = [&value] (const char* id) { return value (id) > 0.5f; };
    const auto tuning = [] (const std::atomic<float>& v) { return juce::jlimit (0.0f, 1.0f, v.load (std::memory_order_relaxed) / 100.0f); };

    KorvaDsp::BlockParameters p;
    p.vintageMode = on (ParameterIds::vintageMode);
    p.bypass = on (ParameterIds::bypass);
    p.dualMono = on (ParameterIds::dualMono);
    p.hpfIndex = value (ParameterIds::hpfSidechain);
    p.lpfIndex = value (ParameterIds::lpfSidechain);
    p.inputTransformer = on (ParameterIds::inputTrafo);
    p.outputTransformer = on (ParameterIds::outputTrafo);
    p.limiterMode = (int) value (ParameterIds::safeLimiterMode);
    p.inGainDb = value (ParameterIds::inGain);
    p.outGainDb = value (ParameterIds::outGain);
    p.attackMs = value (ParameterIds::attack);
    p.releaseMs = value (ParameterIds::release);
    p.ratio = value (ParameterIds::ratio);
    p.devSpeed = tuning (devSpeed);
    p.devTail = tuning (devTail);
    p.devDc = tuning (devDc);
    p.devV3 = devV3.load (std::memory_order_relaxed);
    p.drive = value (ParameterIds::drive);
    p.releaseShape = value (ParameterIds::releaseShape);
    p.mix = value (ParameterIds::mix);
    p.detail = value (ParameterIds::detail);
    p.depthDb = value (ParameterIds::depth);
    return p;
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

void KorvaAudioProcessor::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    const juce::ScopedLock lock (processorLock);

    prepareSlots();
    signalPath.prepare (sampleRate, maximumExpectedSamplesPerBlock, getTotalNumInputChannels(),
                        readBlockParameters (rawParameters, devSpeed, devTail, devDc, devV3));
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

    const KorvaDsp::SignalMeters meters { peakLevelDb, gainReductionDb, meterUpdateCount };
    signalPath.process (buffer, meters, [this]
    {
        return readBlockParameters (rawParameters, devSpeed, devTail, devDc, devV3);
    });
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
    loadDefaultPresetOnce();
    const auto menuFont = montserratMediumFont (18.0f);
    return new tavRescale::Editor (*this, std::make_unique<KorvaAudioProcessorEditor> (*this), "KORVA", menuFont);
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
