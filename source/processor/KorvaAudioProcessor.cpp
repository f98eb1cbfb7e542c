/*
 * Runs the KORVA audio processor, whose input must match its output in mono or stereo. Its
 * parameters live in an AudioProcessorValueTreeState and reach the DSP as a BlockParameters
 * snapshot. processBlock hands signalPath a callback that rebuilds that snapshot from the
 * parameters' atomics, together with the atomic meter slots the getters read. Tuning values set
 * from outside are stored clamped to 0..100 and scaled to 0..1 when read. A message-thread poller
 * started in the constructor and a default-preset timer are stopped in the destructor.
 */
#include "KorvaAudioProcessor.h"
#include "editor/KorvaAudioProcessorEditor.h"
#include "kit/looks/EmbeddedFonts.h"
#include "kit/rescale/Editor.h"

#include "ParameterLayout.h"
#include "state/StateFormat.h"

#include <cmath>

namespace
{
// Non-finite input such as NaN falls to the midpoint 50; anything else is clamped, so 130 stores
// 100.
float sanitisedTuningValue (float value) noexcept
{
    if (! std::isfinite (value))
        return 50.0f;

    return juce::jlimit (0.0f, 100.0f, value);
}

// The controls as plain numbers, read once per sub-block from the parameters' atomic raw values.
KorvaDsp::BlockParameters readBlockParameters (const ParameterValues& raw, const std::atomic<float>& devSpeed,
                                               const std::atomic<float>& devTail, const std::atomic<float>& devDc,
                                               const std::atomic<bool>& devV3) noexcept
{
    // Relaxed loads: each value is read on its own, with no ordering between controls within one
    // snapshot.
    const auto value = [] (const std::atomic<float>* v) { return v->load (std::memory_order_relaxed); };
    // Switches are stored as floats, and anything above 0.5 counts as on.
    const auto on = [&value] (const std::atomic<float>* v) { return value (v) > 0.5f; };
    // Tuning values held as 0..100 become 0..1, so 50 gives 0.5.
    const auto tuning = [] (const std::atomic<float>& v) { return juce::jlimit (0.0f, 1.0f, v.load (std::memory_order_relaxed) / 100.0f); };

    KorvaDsp::BlockParameters p;
    p.vintageMode = on (raw.vintageMode);
    p.bypass = on (raw.bypass);
    p.dualMono = on (raw.dualMono);
    p.hpfIndex = value (raw.hpfSidechain);
    p.lpfIndex = value (raw.lpfSidechain);
    p.inputTransformer = on (raw.inputTrafo);
    p.outputTransformer = on (raw.outputTrafo);
    // The raw choice value is cast straight to an index, so any fraction is truncated.
    p.limiterMode = (int) value (raw.safeLimiterMode);
    p.inGainDb = value (raw.inGain);
    p.outGainDb = value (raw.outGain);
    p.attackMs = value (raw.attack);
    p.releaseMs = value (raw.release);
    p.ratio = value (raw.ratio);
    p.devSpeed = tuning (devSpeed);
    p.devTail = tuning (devTail);
    p.devDc = tuning (devDc);
    p.devV3 = devV3.load (std::memory_order_relaxed);
    p.drive = value (raw.drive);
    p.releaseShape = value (raw.releaseShape);
    p.mix = value (raw.mix);
    p.detail = value (raw.detail);
    p.depthDb = value (raw.depth);
    return p;
}
} // namespace

//==============================================================================
KorvaAudioProcessor::KorvaAudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      parameters (*this, nullptr, StateFormat::parameterTreeType, createParameterLayout())
{
    // The live state names the sidechain index scale it uses, so a capture taken before anything
    // was applied is never mistaken for the older scale.
    parameters.state.setProperty (StateFormat::filterVersionProperty, StateFormat::filterVersion, nullptr);

    // Creates the preset folders and brings the factory presets up to date: file I/O, here.
    presetLibrary = std::make_unique<PresetLibrary> (parameters, "KORVA");

    // Meters start at silence: 0 dB of reduction and -100 dB peaks.
    resetMeters();

    registerTrackedParameters();
    slotStore.initialise();

    poller.startTimer (Tavrix::rt::MessageThreadPoller::intervalMs);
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
    // The lock is held while both the slot store and the signal path are prepared, so anything
    // else taking it waits until both are ready.
    const juce::ScopedLock lock (slotStore.getLock());

    startDefaultPresetTimer();
    slotStore.prepare();
    // The path is prepared with the current parameter snapshot, so the first block starts from the
    // present settings.
    signalPath.prepare (sampleRate, maximumExpectedSamplesPerBlock, getTotalNumInputChannels(),
                        readBlockParameters (parameterValues, devSpeed, devTail, devDc, devV3));
}

void KorvaAudioProcessor::releaseResources()
{
    poller.cancel();
}

void KorvaAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    // Output channels with no matching input are cleared. Since isBusesLayoutSupported requires
    // input and output to match, this loop usually has nothing to clear.
    for (auto channel = getTotalNumInputChannels(); channel < getTotalNumOutputChannels(); ++channel)
        buffer.clear (channel, 0, buffer.getNumSamples());

    // A meter that was not polling (a hidden window's) learns from it when the audio stopped.
    if (buffer.getNumSamples() > 0)
        meterUpdateTimeMs.store (juce::Time::getMillisecondCounter());

    // Bundles the meter slots that getPeakLevelDb and getGainReductionDb read.
    const KorvaDsp::SignalMeters meters { peakLevelDb, gainReductionDb, meterUpdateCount };
    // signalPath calls this lambda rather than receiving one snapshot, so parameter changes are
    // picked up for each sub-block.
    signalPath.process (buffer, meters, [this]
    {
        return readBlockParameters (parameterValues, devSpeed, devTail, devDc, devV3);
    });
}

bool KorvaAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto output = layouts.getMainOutputChannelSet();

    // Only mono or stereo output is accepted, and the input must match it, so mono-to-stereo
    // layouts are refused.
    if (output != juce::AudioChannelSet::mono() && output != juce::AudioChannelSet::stereo())
        return false;

    return layouts.getMainInputChannelSet() == output;
}

juce::AudioProcessorEditor* KorvaAudioProcessor::createEditor()
{
    loadDefaultPresetOnce();
    const auto menuFont = montserratMediumFont (18.0f);
    // The processor's editor is wrapped in tavRescale::Editor, which takes it as a unique_ptr.
    return new tavRescale::Editor (*this, std::make_unique<KorvaAudioProcessorEditor> (*this), "KORVA", menuFont);
}

//==============================================================================
float KorvaAudioProcessor::getPeakLevelDb (int channel) const noexcept
{
    // Any channel other than 0 reads slot 1, so every index stays inside the two-slot array.
    return peakLevelDb[channel == 0 ? 0 : 1].load();
}

float KorvaAudioProcessor::getGainReductionDb (int channel) const noexcept
{
    return gainReductionDb[channel == 0 ? 0 : 1].load();
}

void KorvaAudioProcessor::setDevTuning (float speed, float tail, float dc) noexcept
{
    // Relaxed stores, matching the relaxed loads in readBlockParameters. A snapshot may see one
    // value updated before the others.
    devSpeed.store (sanitisedTuningValue (speed), std::memory_order_relaxed);
    devTail.store (sanitisedTuningValue (tail), std::memory_order_relaxed);
    devDc.store (sanitisedTuningValue (dc), std::memory_order_relaxed);
}

void KorvaAudioProcessor::resetMeters() noexcept
{
    // Resets every reduction slot to 0 dB and every peak slot to -100 dB, discarding the previous
    // values.
    for (auto& reduction : gainReductionDb)
        reduction.exchange (0.0f);

    for (auto& peak : peakLevelDb)
        peak.exchange (-100.0f);
}

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    // The plug-in wrapper takes ownership of the new instance.
    return new KorvaAudioProcessor();
}
