// Map of the signal path. process() (in the header) cuts a host block into sub-blocks; each goes
// through processChunk():
//   setModeTargets, setRampTargets     the controls become ramp targets; limiter-mode, Vintage Mode
//                                      and detector low-pass switches; detector, Depth and drive
//                                      coefficients
//   keepDryInput                       non-finite input becomes 0; the dry copy for the mix
//   startChunk                         the sub-block's compressor records, Detail, link and drive
//   processRuns                        runs of up to 64 samples, each through three loops:
//     conditionInput                   input gain, drift and transformer; the detector filters
//     compressStereo / compressMono    detector levels, envelopes, gains, Detail, Vintage harmonics
//                                      (both end in finishSample)
//     colourOutput                     saturation, drive, output transformer, Depth, voicing, DC
//   limiter.process                    the safe limiter
//   publishGainReduction, mixAndPublish  meters; dry/wet mix with bypass, the v3 stage, recovery
//                                      from overflow
// Filter state lives in the filter objects between runs and in registers during one (BiquadRun);
// each filter group has one list that loads, stores and resets it.
#include "SignalPath.h"

#include "DspFunctions.h"
#include "NoiseLoopTable.h"
#include "../SidechainScale.h"

namespace KorvaDsp
{
namespace
{
constexpr double rampSeconds = (double) 0.023f;
constexpr float infinityMakeUpDb = 3.8f;
constexpr int bufferFloor = 65536;
using SidechainScale::hpfMaxIndex;
using SidechainScale::lpfOffIndex;

void resetRamp (juce::SmoothedValue<float>& ramp, double fs, double seconds, float value) noexcept
{
    ramp.reset (fs, seconds);
    ramp.setCurrentAndTargetValue (value);
}

float onOff (bool on) noexcept { return on ? 1.0f : 0.0f; }

// Caps a filter frequency below Nyquist so fixed filters stay stable at low sample rates.
float capped (float hz, double fs) noexcept
{
    return std::min (hz, 0.45f * (float) fs);
}

template <typename FilterType, typename CoefficientPtr>
void assign (FilterType& filter, const CoefficientPtr& coefficients)
{
    filter.coefficients = coefficients;
    filter.reset();
}

int hpfIndexOf (const BlockParameters& p) noexcept { return std::clamp (juce::roundToInt (p.hpfIndex), 0, hpfMaxIndex); }
int lpfIndexOf (const BlockParameters& p) noexcept { return std::clamp (juce::roundToInt (p.lpfIndex), 0, lpfOffIndex); }

// The frequencies the detector filters are tuned to; a filter that is off keeps its nearest end's.
float detectorHpfHz (int index) noexcept { return SidechainScale::hpfHzForIndex (std::max (index, 1)); }
float detectorLpfHz (int index) noexcept { return SidechainScale::lpfHzForIndex (std::min (index, SidechainScale::lpfMaxOnIndex)); }

// The Detail slew's fall coefficient, which follows the release control (ms).
float detailFallCoefficient (float releaseMs, float sampleRate) noexcept
{
    return std::exp (-1.0f / (std::max (120.0f, 2.5f * releaseMs) / 1000.0f * sampleRate));
}

// Cutoff of the drive's tone filter for a drive of 0..1.
float driveToneCutoff (float drive, double fs) noexcept
{
    return capped (drive <= 0.5f ? 19000.0f - 14000.0f * drive : 12000.0f, fs);
}

// Level compensations of drive (0..1) and Vintage Mode (0..1), in dB.
float driveCompensationDb (float drive) noexcept { return -4.0f * drive; }
float modCompensationDb (float mod) noexcept { return -5.0f * mod; }

// Holds a filter group's state in registers over a run and writes it back when the run ends.
template <typename Run, typename Store>
class HeldInRegisters
{
public:
    HeldInRegisters (Run loaded, Store storeToUse) noexcept : run (loaded), store (storeToUse) {}
    ~HeldInRegisters() { store (run); }

    HeldInRegisters (const HeldInRegisters&) = delete;
    HeldInRegisters& operator= (const HeldInRegisters&) = delete;

    Run run;

private:
    Store store;
};
} // namespace

struct SignalPath::ChunkState
{
    bool vintage = false;
    bool fixedCoefficients = false;
    bool detailMoving = false, linkMoving = false, driveMoving = false, shapeMoving = false, modMoving = false;
    float detailValue = 0.0f, linkValue = 1.0f;
    DetailShape blockDetail;
    CompressorEnvelopes::Tuning tuning;
    SaturationStage::Context saturation;
    float driveAmount = 0.0f, driveCompensation = 1.0f, modCompensation = 1.0f;
    std::array<float, 2> minGain { 1.0f, 1.0f };
    float quietEnvelope = 0.0f;   // linked envelopes below it get the gain 1 without a level in dB
};

SignalPath::SignalPath() = default;

//==============================================================================
namespace
{
// The filter of each channel V carries: channel 0 (float) or channels 0 and 1 (Lanes).
template <typename V, typename Filter>
auto channelsOf (std::array<Filter, 2>& filters) noexcept
{
    if constexpr (std::is_same_v<V, float>)
        return std::array { &filters[0] };
    else
        return std::array { &filters[0], &filters[1] };
}
} // namespace

// Stereo runs the detector's linked pair and channel pair in lanes 0..3 (linked 0, linked 1,
// channel 0, channel 1); mono runs channel 0's channel pair.
template <typename V>
auto SignalPath::detectorFilters (SidechainFilterPair::Filter SidechainFilterPair::*filter) noexcept
{
    if constexpr (std::is_same_v<V, float>)
        return std::array { &(channelPair[0].*filter) };
    else
        return std::array { &(linkedPair[0].*filter), &(linkedPair[1].*filter), &(channelPair[0].*filter),
                            &(channelPair[1].*filter) };
}

template <typename V>
auto SignalPath::dcFilters() noexcept
{
    return channelsOf<V> (dcBlocker);
}

// The input filters: each register of an InputRun with the filters it holds.
template <typename V, typename Visit>
void SignalPath::visitInputFilters (Visit&& visit) noexcept
{
    visit (&InputRun<V>::trafoLow, channelsOf<V> (trafo1LowShelf));
    visit (&InputRun<V>::trafoHigh, channelsOf<V> (trafo1HighShelf));
    visit (&InputRun<V>::highPass, detectorFilters<V> (&SidechainFilterPair::highPass));
    visit (&InputRun<V>::lowPass, detectorFilters<V> (&SidechainFilterPair::lowPass));
}

template <typename V>
SignalPath::InputRun<V> SignalPath::loadInputRun() noexcept
{
    InputRun<V> run;
    visitInputFilters<V> ([&run] (auto member, const auto& filters) { run.*member = BiquadRun<V>::load (filters); });
    return run;
}

template <typename V>
void SignalPath::storeInputRun (const InputRun<V>& run) noexcept
{
    visitInputFilters<V> ([&run] (auto member, const auto& filters) { (run.*member).store (filters); });
}

//==============================================================================
void SignalPath::prepare (double sampleRate, int maxBlockSize, int numInputChannels, const BlockParameters& p)
{
    if (! (sampleRate > 0.0 && std::isfinite (sampleRate)))
        return;

    fs = sampleRate;
    const auto fsf = (float) fs;
    const auto hpfIndex = hpfIndexOf (p);
    const auto lpfIndex = lpfIndexOf (p);
    const auto drive = std::clamp (p.drive, 0.0f, 1.0f);

    prepareDetector (hpfIndex, lpfIndex);
    prepareColourFilters (maxBlockSize);

    // Time constants and mode state.
    envelopes.prepare (fs);
    detailSlewState.prepare (fs);
    detailSlewState.setFallCoefficient (detailFallCoefficient (p.releaseMs, fsf));
    lastMod = p.vintageMode;
    limiterMode = pendingLimiterMode = p.limiterMode;
    limiterSwitchState = 0;
    setLimiterReleaseCoefficient();
    glide.setLength (std::max (1, (int) std::nearbyint (0.05 * fs)));
    lpfEnableDelay = std::max (1, (int) std::nearbyint (0.003 * fs));

    prepareRamps (p, hpfIndex, lpfIndex);
    selectColourCoefficients (drive, p.depthDb);
    driveCompensationCache = {};
    modCompensationCache = {};
    drift.prepare (fs, driftSeed);

    const auto length = std::max (maxBlockSize, bufferFloor);
    dryBuffer.setSize (std::max (2, numInputChannels), length, false, false, false);
    detailValues.assign ((size_t) length, 0.0f);
    linkValues.assign ((size_t) length, 0.0f);
    coefficientBuffer.assign ((size_t) length, CompressorCoefficients {});

    resetProcessingState();
}

// Detector tables and the two shared coefficient objects the block code rewrites in place.
void SignalPath::prepareDetector (int hpfIndex, int lpfIndex)
{
    const auto fsf = (float) fs;

    for (size_t i = 0; i < hpfTable.size(); ++i)
        hpfTable[i] = juce::dsp::IIR::ArrayCoefficients<float>::makeHighPass (fs, detectorHpfHz ((int) i), 0.5f);

    for (size_t j = 0; j < lpfTable.size(); ++j)
    {
        const auto hz = detectorLpfHz ((int) j);
        lpfTable[j] = juce::dsp::IIR::ArrayCoefficients<float>::makeLowPass (
            fs, (int) j < lpfOffIndex ? std::clamp (hz, 20.0f, 0.45f * fsf) : capped (hz, fs), 1.0f);
    }

    hpfCoefficients = new Coefficients (hpfTable[(size_t) hpfIndex]);
    lpfCoefficients = new Coefficients (lpfTable[(size_t) lpfIndex]);

    for (auto* filter : detectorFilters<Lanes> (&SidechainFilterPair::highPass))
        assign (*filter, hpfCoefficients);

    for (auto* filter : detectorFilters<Lanes> (&SidechainFilterPair::lowPass))
        assign (*filter, lpfCoefficients);

    hpfHzCache = detectorHpfHz (hpfIndex);
    lpfHzCache = detectorLpfHz (lpfIndex);
}

// Fixed colour filters and the Depth and drive-peak tables; both channels share one coefficient
// object per fixed filter.
void SignalPath::prepareColourFilters (int maxBlockSize)
{
    const auto highShelf10k = Coefficients::makeHighShelf (fs, capped (10000.0f, fs), 0.7f, std::pow (10.0f, -0.05f));
    const auto voicingLow = Coefficients::makeLowShelf (fs, 90.0f, 0.7f, std::pow (10.0f, 0.075f));
    const auto trafo1Low = Coefficients::makeLowShelf (fs, 60.0f, 0.7f, std::pow (10.0f, 0.055f));
    const auto trafo2Low = Coefficients::makePeakFilter (fs, 150.0f, 0.707f, std::pow (10.0f, 0.1f));
    const auto trafo2Mid = Coefficients::makePeakFilter (fs, 750.0f, 0.5f, std::pow (10.0f, 0.05f));
    const auto trafo2High = Coefficients::makeHighShelf (fs, 1500.0f, 0.5f, std::pow (10.0f, 0.075f));

    for (size_t i = 0; i < 256; ++i)
        depthShelfTable[i] = Coefficients::makeLowShelf (fs, 90.0f, 0.707f, dbToGain ((float) i / 255.0f * 48.0f - 24.0f));

    for (size_t i = 0; i < 256; ++i)
        drivePeakTable[i] = Coefficients::makePeakFilter (fs, 1500.0f, 0.707f, dbToGain ((float) i / 255.0f * 5.0f));

    // A second-order Butterworth low-pass at 4.5 kHz for the Vintage harmonics.
    const auto k = 1.0 / std::tan (juce::MathConstants<double>::pi * (double) capped (4500.0f, fs) / fs);
    const auto norm = 1.0 / (1.0 + juce::MathConstants<double>::sqrt2 * k + k * k);
    const auto vintageLow = Coefficients::Ptr (new Coefficients ((float) norm, (float) (2.0 * norm), (float) norm, 1.0f,
                                                                 (float) (2.0 * norm * (1.0 - k * k)),
                                                                 (float) (norm * (1.0 - juce::MathConstants<double>::sqrt2 * k + k * k))));
    const auto dc = juce::dsp::IIR::Coefficients<double>::makeHighPass (fs, 10.0, 0.707);

    const juce::dsp::ProcessSpec toneSpec { fs, (juce::uint32) std::max (1, maxBlockSize), 1 };

    for (size_t ch = 0; ch < 2; ++ch)
    {
        auto& out = outputFilters[ch];
        assign (out.voicingLowShelf, voicingLow);
        assign (out.voicingHighShelf, highShelf10k);
        assign (trafo1LowShelf[ch], trafo1Low);
        assign (trafo1HighShelf[ch], highShelf10k);
        assign (out.trafo2Peak150, trafo2Low);
        assign (out.trafo2Peak750, trafo2Mid);
        assign (out.trafo2HighShelf, trafo2High);
        assign (vintageLowPass[ch], vintageLow);
        assign (dcBlocker[ch], dc);

        out.driveTone.prepare (toneSpec);
        out.driveTone.reset();
        out.driveTone.setType (juce::dsp::StateVariableTPTFilterType::lowpass);
        out.driveTone.setResonance (0.707f);
    }
}

// Ramps start settled at the current controls; the compressor record and the detector low-pass
// switch start afresh.
void SignalPath::prepareRamps (const BlockParameters& p, int hpfIndex, int lpfIndex) noexcept
{
    const auto drive = std::clamp (p.drive, 0.0f, 1.0f);
    resetRamp (limiterSwitchRamp, fs, 0.02, 1.0f);
    resetRamp (infinityRamp, fs, 0.05, onOff (p.ratio > 50.0f));
    resetRamp (modRamp, fs, 0.05, onOff (p.vintageMode));
    resetRamp (inGainRamp, fs, rampSeconds, dbToGain (p.inGainDb));
    resetRamp (outGainRamp, fs, rampSeconds, dbToGain (p.outGainDb));
    resetRamp (attackRamp, fs, rampSeconds, p.attackMs);
    resetRamp (releaseRamp, fs, rampSeconds, p.releaseMs);
    resetRamp (ratioRamp, fs, rampSeconds, std::min (p.ratio, 50.0f));
    resetRamp (releaseShapeRamp, fs, rampSeconds, std::clamp (p.releaseShape, 0.0f, 1.0f));
    resetRamp (mixRamp, fs, rampSeconds, std::clamp (p.mix, 0.0f, 1.0f));
    resetRamp (bypassRamp, fs, rampSeconds, onOff (! p.bypass));
    resetRamp (linkRamp, fs, rampSeconds, onOff (! p.dualMono));
    resetRamp (hpfOnRamp, fs, rampSeconds, onOff (hpfIndex > 0));
    resetRamp (lpfOnRamp, fs, rampSeconds, onOff (lpfIndex < lpfOffIndex));
    resetRamp (trafo1Ramp, fs, rampSeconds, onOff (p.inputTransformer));
    resetRamp (trafo2Ramp, fs, rampSeconds, onOff (p.outputTransformer));
    resetRamp (driveRamp, fs, rampSeconds, drive);
    resetRamp (driveToneRamp, fs, rampSeconds, drive);
    resetRamp (drivePeakRamp, fs, rampSeconds, drive);
    resetRamp (limiterActiveRamp, fs, rampSeconds, onOff (limiterMode != 0));
    resetRamp (limiterReleaseRamp, fs, rampSeconds, limiterReleaseCoef);
    detailRamp.reset (fs, rampSeconds);
    depthRamp.reset (fs, rampSeconds);

    currentCoefficients = {};
    coefficientPhase = 0;
    coefficientInputsValid = false;
    releaseShapeValue = releaseShapeRamp.getCurrentValue();
    releaseShape = releaseShapeCurve (releaseShapeValue);

    lpfSwitchState = lpfIndex < lpfOffIndex ? 2 : 0;
    lpfEnableCount = 0;
}

// Drive tone, drive peak and Depth as the controls stand.
void SignalPath::selectColourCoefficients (float drive, float depthDb) noexcept
{
    driveToneCutoffCache = driveToneCutoff (drive, fs);
    drivePeakIndexCache = tableIndex255 (drive * 5.0f, 0.0f, 5.0f);
    depthIndexCache = tableIndex255 (depthDb, -24.0f, 24.0f);

    for (auto& out : outputFilters)
    {
        out.driveTone.setCutoffFrequency (driveToneCutoffCache);
        assign (out.drivePeak, drivePeakTable[(size_t) drivePeakIndexCache]);
        assign (out.depthShelf, depthShelfTable[(size_t) depthIndexCache]);
    }
}

void SignalPath::setLimiterReleaseCoefficient() noexcept
{
    limiterReleaseCoef = std::exp (-1.0f / ((limiterMode == 2 ? 0.01f : 0.15f) * (float) fs));
}

void SignalPath::resetDetectorLowPass() noexcept
{
    for (auto* filter : detectorFilters<Lanes> (&SidechainFilterPair::lowPass))
        filter->reset();
}

void SignalPath::resetCompressor() noexcept
{
    envelopes.clearEnvelopes();
    lastGain = { 1.0f, 1.0f };
    detailGain = { 1.0f, 1.0f };
    detailSlewState.reset();
}

// Clears every envelope, gain and filter state, as after prepare.
void SignalPath::resetProcessingState() noexcept
{
    envelopes.reset();
    resetCompressor();
    glide.reset();
    limiter.resetGains();

    visitInputFilters<Lanes> ([] (auto, const auto& filters)
    {
        for (auto* filter : filters)
            filter->reset();
    });

    for (auto* filter : dcFilters<Lanes>())
        filter->reset();

    for (auto& filter : vintageLowPass)
        filter.reset();

    SaturationStage::resetFilters (outputFilters);
}

//==============================================================================
void SignalPath::processChunk (float* const* channels, int numChannels, int n, const BlockParameters& p,
                               const SignalMeters& meters) noexcept
{
    setModeTargets (p);

    if (dryBuffer.getNumSamples() < n || (int) detailValues.size() < n || (int) coefficientBuffer.size() < n)
        return;

    keepDryInput (channels, numChannels, n);
    setRampTargets (p, n);
    auto state = startChunk (p, numChannels, n);

    if (numChannels > 1)
        processRuns<Lanes> (channels, n, state);
    else
        processRuns<float> (channels, n, state);

    limiter.process (channels, numChannels, n, limiterActiveRamp, limiterReleaseRamp, linkValues.data(),
                     state.linkMoving, state.linkValue);

    publishGainReduction (state, numChannels, meters);
    mixAndPublish (channels, numChannels, n, p.devV3, meters);
}

// The compressor's time and ratio targets, then the limiter-mode, Vintage Mode and bypass switches.
void SignalPath::setModeTargets (const BlockParameters& p) noexcept
{
    attackRamp.setTargetValue (p.attackMs);
    const auto releaseBeforeBlock = releaseRamp.getCurrentValue();
    releaseRamp.setTargetValue (p.releaseMs);

    if (p.ratio > 50.0f)
    {
        infinityRamp.setTargetValue (1.0f);
    }
    else
    {
        ratioRamp.setTargetValue (p.ratio);
        infinityRamp.setTargetValue (0.0f);
    }

    switchLimiterMode (releaseBeforeBlock);
    handleVintageModeChange (p.vintageMode);
    requestLimiterMode (p.limiterMode);
    bypassRamp.setTargetValue (onOff (! p.bypass));
}

// Non-finite input would poison every filter and envelope; it is treated as silence. The dry copy
// feeds the mix.
void SignalPath::keepDryInput (float* const* channels, int numChannels, int n) noexcept
{
    for (int ch = 0; ch < numChannels; ++ch)
        for (int i = 0; i < n; ++i)
            if (! std::isfinite (channels[ch][i]))
                channels[ch][i] = 0.0f;

    for (int ch = 0; ch < std::min (numChannels, dryBuffer.getNumChannels()); ++ch)
        std::copy (channels[ch], channels[ch] + n, dryBuffer.getWritePointer (ch));
}

// The remaining controls' targets, the detector's coefficients and low-pass switch, and Depth.
void SignalPath::setRampTargets (const BlockParameters& p, int n) noexcept
{
    const auto hpfIndex = hpfIndexOf (p);
    const auto lpfIndex = lpfIndexOf (p);
    const auto drive = std::clamp (p.drive, 0.0f, 1.0f);
    inGainRamp.setTargetValue (dbToGain (p.inGainDb));
    outGainRamp.setTargetValue (dbToGain (p.outGainDb));
    trafo1Ramp.setTargetValue (onOff (p.inputTransformer));
    trafo2Ramp.setTargetValue (onOff (p.outputTransformer));
    modRamp.setTargetValue (onOff (lastMod));
    driveRamp.setTargetValue (drive);
    driveToneRamp.setTargetValue (drive);
    drivePeakRamp.setTargetValue (drive);
    mixRamp.setTargetValue (std::clamp (p.mix, 0.0f, 1.0f));
    hpfOnRamp.setTargetValue (onOff (hpfIndex >= 1));

    switchDetectorLowPass (lpfIndex);

    linkRamp.setTargetValue (onOff (! p.dualMono));
    releaseShapeRamp.setTargetValue (std::clamp (p.releaseShape, 0.0f, 1.0f));

    updateDetectorCoefficients (hpfIndex, lpfIndex);

    detailRamp.setTargetValue (p.detail);
    updateDepth (p.depthDb, n);
    detailSlewState.setRateLimits ((float) fs);
}

// The values the sub-block's per-sample loops share: the compressor records, the Detail and link
// ramps' values, the drive and the release shape.
SignalPath::ChunkState SignalPath::startChunk (const BlockParameters& p, int numChannels, int n) noexcept
{
    ChunkState state;
    state.vintage = lastMod;
    state.tuning = { p.releaseShape < 0.5f, std::clamp (p.devSpeed, 0.0f, 1.0f),
                     std::clamp (p.devTail, 0.0f, 1.0f), std::clamp (p.devDc, 0.0f, 1.0f) };

    state.fixedCoefficients = fillCoefficients (n);

    // With a steady threshold and the hard knee, a margin of 0.1 % keeps the logarithm's rounding
    // clear of the threshold.
    if (state.fixedCoefficients && ! state.vintage)
        state.quietEnvelope = 0.999f * dbToGain (currentCoefficients.thresholdDb);

    state.detailMoving = fillRampValues (detailRamp, detailValues, n, true);
    state.linkMoving = fillRampValues (linkRamp, linkValues, n, numChannels > 1);

    drift.advanceCountdowns (n);
    updateDrive (n);
    const auto drive = std::clamp (p.drive, 0.0f, 1.0f);
    state.saturation = SaturationStage::Context::make (p.inGainDb, drive, dbToGain (infinityMakeUpDb));
    state.driveCompensation = cachedDbToGain (driveCompensationCache, driveCompensationDb (driveRamp.getCurrentValue()));
    state.modCompensation = cachedDbToGain (modCompensationCache, modCompensationDb (modRamp.getCurrentValue()));
    state.detailValue = detailRamp.getCurrentValue();
    state.blockDetail = detailCurve (state.detailValue);
    state.linkValue = linkRamp.getCurrentValue();

    if (releaseShapeRamp.getCurrentValue() != releaseShapeValue)
    {
        releaseShapeValue = releaseShapeRamp.getCurrentValue();
        releaseShape = releaseShapeCurve (releaseShapeValue);
    }

    state.driveMoving = driveRamp.isSmoothing();
    state.shapeMoving = releaseShapeRamp.isSmoothing();
    state.modMoving = modRamp.isSmoothing();
    state.driveAmount = driveRamp.getCurrentValue();
    return state;
}

// A moving ramp's next n values into values; a steady one just skips them. Returns whether it moved.
bool SignalPath::fillRampValues (Ramp& ramp, std::vector<float>& values, int n, bool mayMove) noexcept
{
    if (mayMove && ramp.isSmoothing())
    {
        for (int i = 0; i < n; ++i)
            values[(size_t) i] = ramp.getNextValue();

        return true;
    }

    ramp.skip (n);
    return false;
}

void SignalPath::publishGainReduction (const ChunkState& state, int numChannels, const SignalMeters& meters) noexcept
{
    const auto reductionDb = [] (float minGain) { return minGain > 0.0f ? std::clamp (gainToDb (minGain), -80.0f, 0.0f) : -80.0f; };
    const auto reduction0 = reductionDb (state.minGain[0]);
    meters.gainReductionDb[0].store (reduction0, std::memory_order_release);
    meters.gainReductionDb[1].store (numChannels > 1 ? reductionDb (state.minGain[1]) : reduction0, std::memory_order_release);
}

//==============================================================================
// Limiter modes change while the wet signal is faded out: idle (0), fading out (1), fading in (2).
void SignalPath::switchLimiterMode (float releaseBeforeBlock) noexcept
{
    if (limiterSwitchState == 1 && limiterSwitchRamp.getCurrentValue() <= 1.0e-4f)
    {
        limiterMode = pendingLimiterMode;
        limiter.resetGains();
        setLimiterReleaseCoefficient();
        limiterActiveRamp.setTargetValue (onOff (limiterMode != 0));
        limiterReleaseRamp.setTargetValue (limiterReleaseCoef);

        resetCompressor();
        detailSlewState.setFallCoefficient (detailFallCoefficient (releaseBeforeBlock, (float) fs));
        detailSlewState.setRateLimits ((float) fs);
        limiterSwitchRamp.setTargetValue (1.0f);
        limiterSwitchState = 2;
    }
    else if (limiterSwitchState == 2 && limiterSwitchRamp.getCurrentValue() >= 0.9999f)
    {
        limiterSwitchState = 0;
    }
}

void SignalPath::requestLimiterMode (int mode) noexcept
{
    if (mode == limiterMode)
        return;

    pendingLimiterMode = mode;

    if (limiterSwitchState != 1)
    {
        limiterSwitchState = 1;
        limiterSwitchRamp.setTargetValue (0.0f);
    }
}

// Switching Vintage Mode glides each channel's gain from where it was and re-seeds the dB smoother.
void SignalPath::handleVintageModeChange (bool vintage) noexcept
{
    if (vintage == lastMod)
        return;

    for (int ch = 0; ch < 2; ++ch)
    {
        const auto g = lastGain[(size_t) ch];
        glide.arm (ch, g);
        const auto driftFactor = std::max (1.0e-12f, drift.value (ch, Drift::gainReduction));
        envelopes.setGainDbState (ch, gainToDb (std::max (1.0e-12f, g / driftFactor)));
    }

    lastMod = vintage;
}

// Detector low-pass: off (0), waiting for its filters to settle (1), on (2), fading out (3).
void SignalPath::switchDetectorLowPass (int lpfIndex) noexcept
{
    if (lpfIndex >= lpfOffIndex)
    {
        if (lpfSwitchState == 1)
        {
            resetDetectorLowPass();
            lpfOnRamp.setCurrentAndTargetValue (0.0f);
            lpfEnableCount = 0;
            lpfSwitchState = 0;
        }
        else if (lpfSwitchState == 2)
        {
            lpfOnRamp.setTargetValue (0.0f);
            lpfSwitchState = 3;
        }

        return;
    }

    if (lpfSwitchState == 0)
    {
        resetDetectorLowPass();
        lpfOnRamp.setCurrentAndTargetValue (0.0f);
        lpfEnableCount = lpfEnableDelay;
        lpfSwitchState = 1;
    }
    else if (lpfSwitchState >= 2)
    {
        lpfOnRamp.setTargetValue (1.0f);
        lpfSwitchState = 2;
    }
}

// Returns true when the detector low-pass has just been switched off and its state cleared.
bool SignalPath::advanceLowPassSwitch() noexcept
{
    if (lpfSwitchState == 1)
    {
        if (--lpfEnableCount <= 0)
        {
            lpfOnRamp.setTargetValue (1.0f);
            lpfSwitchState = 2;
        }
    }
    else if (lpfSwitchState == 3 && ! lpfOnRamp.isSmoothing() && lpfOnRamp.getCurrentValue() <= 1.0e-6f)
    {
        resetDetectorLowPass();
        lpfSwitchState = 0;
        return true;
    }

    return false;
}

// Copies new detector coefficients in place, so every detector filter follows with its state kept.
void SignalPath::updateDetectorCoefficients (int hpfIndex, int lpfIndex) noexcept
{
    if (hpfIndex >= 1)
    {
        const auto hz = SidechainScale::hpfHzForIndex (hpfIndex);

        if (std::abs (hz - hpfHzCache) > 0.25f || hpfHzCache <= 0.0f)
        {
            *hpfCoefficients = hpfTable[(size_t) hpfIndex];
            hpfHzCache = hz;
        }
    }

    if (lpfIndex < lpfOffIndex)
    {
        const auto hz = std::clamp (SidechainScale::lpfHzForIndex (lpfIndex), 20.0f, 0.45f * std::max (1.0f, (float) fs));

        if (std::abs (hz - lpfHzCache) > 0.25f || lpfHzCache <= 0.0f)
        {
            *lpfCoefficients = lpfTable[(size_t) lpfIndex];
            lpfHzCache = hz;
        }
    }
}

void SignalPath::updateDepth (float depthDb, int n) noexcept
{
    depthRamp.setTargetValue (depthDb);
    depthRamp.skip (n);
    const auto index = tableIndex255 (depthRamp.getCurrentValue(), -24.0f, 24.0f);

    if (index == depthIndexCache)
        return;

    depthIndexCache = index;

    for (auto& out : outputFilters)
        out.depthShelf.coefficients = depthShelfTable[(size_t) index];
}

void SignalPath::updateDrive (int n) noexcept
{
    const auto tone = driveToneRamp.skip (n);
    const auto cutoff = driveToneCutoff (tone, fs);

    if (cutoff != driveToneCutoffCache)
    {
        driveToneCutoffCache = cutoff;

        for (auto& out : outputFilters)
            out.driveTone.setCutoffFrequency (cutoff);
    }

    const auto peak = drivePeakRamp.skip (n);
    const auto index = tableIndex255 (5.0f * peak, 0.0f, 5.0f);

    if (index != drivePeakIndexCache)
    {
        drivePeakIndexCache = index;

        for (auto& out : outputFilters)
            out.drivePeak.coefficients = drivePeakTable[(size_t) index];
    }
}

// Fills the per-sample compressor records. The threshold and infinity blend follow their ramps every
// sample; times and coefficients are refreshed at most every 16th sample. Returns true when the whole
// sub-block can use currentCoefficients.
bool SignalPath::fillCoefficients (int n) noexcept
{
    const auto fsf = (float) fs;
    const auto inputsOf = [fsf] (float a, float r, float ratio, float mod, float u)
    {
        return std::array<float, 6> { a, r, ratio, 2.0f * mod + 1.0f, u, fsf };
    };

    const auto moving = attackRamp.isSmoothing() || releaseRamp.isSmoothing() || ratioRamp.isSmoothing()
                        || modRamp.isSmoothing() || infinityRamp.isSmoothing();

    if (! moving && coefficientInputsValid
        && inputsOf (attackRamp.getCurrentValue(), releaseRamp.getCurrentValue(), ratioRamp.getCurrentValue(),
                     modRamp.getCurrentValue(), infinityRamp.getCurrentValue()) == coefficientInputs)
    {
        attackRamp.skip (n);
        releaseRamp.skip (n);
        ratioRamp.skip (n);
        infinityRamp.skip (n);
        coefficientPhase = (coefficientPhase + n) & 15;
        return true;
    }

    auto mod = modRamp;
    auto& c = currentCoefficients;

    for (int k = 0; k < n; ++k)
    {
        const auto m = mod.getNextValue();
        const auto a = attackRamp.getNextValue();
        const auto r = releaseRamp.getNextValue();
        const auto ratio = ratioRamp.getNextValue();
        const auto u = infinityRamp.getNextValue();
        c.infinity = u;
        c.thresholdDb = -13.0f - 6.0f * u;

        const auto inputs = inputsOf (a, r, ratio, m, u);

        if (coefficientPhase == 0 && (! coefficientInputsValid || inputs != coefficientInputs))
        {
            coefficientInputs = inputs;
            coefficientInputsValid = true;

            c.releaseMs = r;
            c.ratio = (66.0f - ratio) * u + ratio;
            c.attackS = std::max (2.0e-5f, a * inputs[3] / 1000.0f);
            c.releaseS = std::max (0.02f, r / 1000.0f);
            c.thresholdGain = dbToGain (c.thresholdDb);
            // The attack shrinks to 0.6 of itself at the infinite ratio.
            c.attackCoef = std::exp (-1.0f / ((1.0f - 0.39999998f * u) * c.attackS * fsf));
            c.fastCoef = std::exp (-1.0f / (std::max (2.0e-5f, 0.4f * c.attackS) * fsf));
            c.releaseCoef = std::exp (-1.0f / (c.releaseS * fsf));
            c.slowCoef = detailFallCoefficient (r, fsf);
        }

        coefficientBuffer[(size_t) k] = c;
        coefficientPhase = (coefficientPhase + 1) & 15;
    }

    return false;
}

// driftFactor: the input transformer's drift factor of each channel.
template <typename V>
V SignalPath::inputTransformer (V x, InputRun<V>& run, V driftFactor, float amount, float mod, bool modMoving) noexcept
{
    const auto shelves = [&run] (V v) { return run.trafoHigh.process (run.trafoLow.process (v)); };

    V t;

    // Without Vintage Mode the drift scales the signal; with it, it sets the transformer's drive.
    if (modMoving)
        t = transformerSaturate (shelves (x * lerp (driftFactor, 1.0f, mod)), lerp (1.0f, driftFactor, mod));
    else if (lastMod)
        t = transformerSaturate (shelves (x), driftFactor);
    else
        t = transformerSaturate (shelves (x * driftFactor), 1.0f);

    return amount * t + (1.0f - amount) * x;
}

template <typename V>
V SignalPath::detectorSignal (InputRun<V>& run, V x, float hpfAmount, float lpfAmount) noexcept
{
    auto v = x + (run.highPass.process (x) - x) * hpfAmount;

    if (lpfSwitchState != 0)
        v = v + (run.lowPass.process (v) - v) * lpfAmount;

    return v;
}

float SignalPath::vintageHarmonics (float y, int channel, float mod) noexcept
{
    const auto h = padeTanh (1.1f * y);
    return y + mod * vintageLowPass[(size_t) channel].processSample (0.5f * h * h + 0.7f * h);
}

namespace
{
// Detector level in Vintage Mode, which partly listens after the gain (feedback).
float feedbackLevel (float v, float gain) noexcept
{
    return 0.3f * std::abs (v * gain) + 0.7f * std::abs (v);
}
} // namespace

// Each run of a few dozen samples goes through three tight loops: the input stage with its filters,
// the compressor, and the output chain. V is float for mono and Lanes for stereo.
template <typename V>
void SignalPath::processRuns (float* const* channels, int n, ChunkState& s) noexcept
{
    RunFrames<V> frames;

    for (int start = 0; start < n; start += RunFrames<V>::size)
    {
        const auto length = std::min (RunFrames<V>::size, n - start);
        conditionInput (channels, start, length, s, frames);

        if constexpr (std::is_same_v<V, float>)
            compressMono (channels[0], start, length, s, frames);
        else
            compressStereo (channels, start, length, s, frames);

        colourOutput (channels, start, length, s, frames);
    }
}

namespace
{
// The detector's input: stereo's channels 0 and 1 feed both its linked and its channel filters.
Lanes detectorInput (Lanes x) noexcept { return x.lowPairTwice(); }
float detectorInput (float x) noexcept { return x; }
} // namespace

// Input gain, drift and transformer, in place, and the detector signals of every sample of a run.
template <typename V>
void SignalPath::conditionInput (float* const* channels, int start, int length, ChunkState& s, RunFrames<V>& frames) noexcept
{
    HeldInRegisters held (loadInputRun<V>(), [this] (const InputRun<V>& run) { storeInputRun (run); });
    auto& filters = held.run;

    for (int j = 0; j < length; ++j)
    {
        const auto k = (size_t) (start + j);
        drift.advance();
        frames.noteDrift (j, drift);
        const auto hpfAmount = hpfOnRamp.getNextValue();
        const auto lpfAmount = lpfOnRamp.getNextValue();
        const auto mod = modRamp.getNextValue();
        frames.mod[(size_t) j] = mod;
        const auto inGain = inGainRamp.getNextValue();
        const auto trafo1 = trafo1Ramp.getNextValue();

        auto x = inGain * frameOf<V> (channels, k) * driftOf<V> (Drift::input);

        if (trafo1 > 1.0e-6f)
            x = inputTransformer (x, filters, driftOf<V> (Drift::inputTransformer), trafo1, mod, s.modMoving);

        setFrame (channels, k, x);
        frames.detected[(size_t) j] = detectorSignal (filters, detectorInput (x), hpfAmount, lpfAmount);

        if (advanceLowPassSwitch())
            filters.lowPass.clearState();
    }
}

template <typename V>
V SignalPath::driftOf (Drift::Stage stage) const noexcept
{
    if constexpr (std::is_same_v<V, float>)
        return drift.value (0, stage);
    else
        return Lanes::of (drift.value (0, stage), drift.value (1, stage));
}

const CompressorCoefficients& SignalPath::coefficientsAt (int k, const ChunkState& s) const noexcept
{
    return s.fixedCoefficients ? currentCoefficients : coefficientBuffer[(size_t) k];
}

template <typename V>
const CompressorCoefficients& SignalPath::advanceSampleRamps (int j, int k, ChunkState& s, RunFrames<V>& frames) noexcept
{
    const auto& c = coefficientsAt (k, s);
    detailSlewState.setFallCoefficient (c.slowCoef);
    frames.drive[(size_t) j] = driveRamp.getNextValue();

    if (s.shapeMoving)
    {
        releaseShapeValue = releaseShapeRamp.getNextValue();
        releaseShape = releaseShapeCurve (releaseShapeValue);
    }

    frames.outputTransformer[(size_t) j] = trafo2Ramp.getNextValue();
    frames.outGain[(size_t) j] = outGainRamp.getNextValue();
    return c;
}

namespace
{
struct StereoLevels
{
    float linked, channel0, channel1;
};

// Detector levels of the linked detector (lanes 0 and 1 of detected) and of each channel's
// (lanes 2 and 3); in Vintage Mode each channel listens partly after its own last gain.
StereoLevels detectorLevels (Lanes detected, bool vintage, const std::array<float, 2>& lastGain) noexcept
{
    const auto l0 = detected.lane (0);
    const auto l1 = detected.lane (1);
    const auto c0 = detected.lane (2);
    const auto c1 = detected.lane (3);

    if (vintage)
    {
        const auto a = feedbackLevel (l0, lastGain[0]);
        const auto b = feedbackLevel (l1, lastGain[1]);
        return { std::max (std::max (a, b) * 0.85f + (a + b) * 0.075f, 1.0e-12f),
                 std::max (feedbackLevel (c0, lastGain[0]), 1.0e-12f),
                 std::max (feedbackLevel (c1, lastGain[1]), 1.0e-12f) };
    }

    return { std::max (std::abs (l0), std::abs (l1)), std::abs (c0), std::abs (c1) };
}

float detectorLevel (float detected, bool vintage, float lastGain) noexcept
{
    return vintage ? std::max (feedbackLevel (detected, lastGain), 1.0e-12f) : std::abs (detected);
}
} // namespace

bool SignalPath::detailActive (const ChunkState& s, int numChannels) const noexcept
{
    return s.detailMoving || s.blockDetail.amount > 1.0e-6f || detailSlewState.value (0) != 0.0f
           || (numChannels > 1 && detailSlewState.value (1) != 0.0f);
}

float SignalPath::detailBoost (const ChunkState& s, float levelDb, const CompressorCoefficients& c, int k) const noexcept
{
    const auto detail = s.detailMoving ? detailValues[(size_t) k] : s.detailValue;
    return detailBoostDb (s.detailMoving, s.blockDetail, levelDb, c.thresholdDb, detail);
}

void SignalPath::compressStereo (float* const* channels, int start, int length, ChunkState& s, RunFrames<Lanes>& frames) noexcept
{
    const CompressorEnvelopes::Tuning channelTuning;

    for (int j = 0; j < length; ++j)
    {
        const auto k = start + j;
        const auto i = (size_t) j;
        const auto& c = advanceSampleRamps (j, k, s, frames);
        const auto link = s.linkMoving ? linkValues[(size_t) k] : s.linkValue;

        const auto levels = detectorLevels (frames.detected[i], s.vintage, lastGain);
        const CompressorEnvelopes::SampleContext ctx { c, releaseShape, s.shapeMoving, s.vintage };
        envelopes.stepLinked (levels.linked, ctx, s.tuning);
        envelopes.stepChannel (0, levels.channel0, ctx, channelTuning);
        envelopes.stepChannel (1, levels.channel1, ctx, channelTuning);

        // Fully linked, the channel levels carry no weight.
        const auto linked = link == 1.0f;
        const auto detailOn = detailActive (s, 2);
        float db = 0.0f, db0 = 0.0f, db1 = 0.0f, g0, g1;

        if (linked && ! detailOn && envelopes.linkedEnvelope() + 1.0e-12f < s.quietEnvelope)
        {
            // Well below the threshold the hard knee's gain is exactly 1; no level in dB is needed.
            g0 = frames.gainReductionDrift[0][i];
            g1 = frames.gainReductionDrift[1][i];
        }
        else
        {
            db = envelopes.linkedLevelDb();
            db0 = linked ? db : envelopes.channelLevelDb (0);
            db1 = linked ? db : envelopes.channelLevelDb (1);
            envelopes.stereoGains (db, db0, db1, link, ctx, frames.gainReductionDrift[0][i],
                                   frames.gainReductionDrift[1][i], g0, g1);
        }

        if (detailOn)
        {
            const auto b = detailBoost (s, db, c, k);
            detailGain[0] = dbToGain (detailSlewState.detailSlew (0, (1.0f - link) * detailBoost (s, db0, c, k) + link * b));
            detailGain[1] = dbToGain (detailSlewState.detailSlew (1, (1.0f - link) * detailBoost (s, db1, c, k) + link * b));

            if (link >= 0.999f)
            {
                detailSlewState.copyChannel0To1();
                detailGain[1] = detailGain[0];
            }
        }

        const auto mod = frames.mod[i];
        channels[0][k] = applyGain (0, channels[0][k], g0, mod, s);
        channels[1][k] = applyGain (1, channels[1][k], g1, mod, s);
        finishSample (j, s, frames);
    }
}

void SignalPath::compressMono (float* x, int start, int length, ChunkState& s, RunFrames<float>& frames) noexcept
{
    for (int j = 0; j < length; ++j)
    {
        const auto k = start + j;
        const auto i = (size_t) j;
        const auto& c = advanceSampleRamps (j, k, s, frames);

        const CompressorEnvelopes::SampleContext ctx { c, releaseShape, s.shapeMoving, s.vintage };
        envelopes.stepChannel (0, detectorLevel (frames.detected[i], s.vintage, lastGain[0]), ctx, s.tuning);

        const auto db0 = envelopes.channelLevelDb (0);
        const auto g0 = envelopes.monoGain (db0, ctx, frames.gainReductionDrift[0][i]);

        if (detailActive (s, 1))
            detailGain[0] = dbToGain (detailSlewState.detailSlew (0, detailBoost (s, db0, c, k)));

        x[k] = applyGain (0, x[k], g0, frames.mod[i], s);
        finishSample (j, s, frames);
    }
}

// Glides a channel's gain, notes it for the meter and Vintage Mode's feedback, and applies it to x
// with the Vintage harmonics.
float SignalPath::applyGain (int channel, float x, float gain, float mod, ChunkState& s) noexcept
{
    const auto ch = (size_t) channel;
    const auto g = glide.glideToInput (channel, gain);
    s.minGain[ch] = std::min (s.minGain[ch], g);
    lastGain[ch] = g;

    const auto y = x * g;
    return mod > 1.0e-6f ? vintageHarmonics (y, channel, mod) : y;
}

// What the output chain needs of sample j besides the signal.
template <typename V>
void SignalPath::finishSample (int j, const ChunkState& s, RunFrames<V>& frames) noexcept
{
    const auto i = (size_t) j;
    frames.noteDetail (j, detailGain);
    frames.modCompensation[i] = s.modMoving ? dbToGain (modCompensationDb (frames.mod[i])) : s.modCompensation;
}

// The output chain and the DC blocker over samples start .. start + length, of channel 0 (V = float)
// or of channels 0 and 1 together (V = Lanes).
template <typename V>
void SignalPath::colourOutput (float* const* channels, int start, int length, ChunkState& s,
                               const RunFrames<V>& frames) noexcept
{
    const SaturationStage stage (s.saturation, outputFilters, s.driveAmount);
    HeldInRegisters heldChain (stage.loadFilters<V>(), [&stage] (const auto& run) { stage.storeFilters (run); });
    auto& filters = heldChain.run;

    using Wide = decltype (widen (V {}));
    HeldInRegisters heldDc (BiquadRun<Wide>::load (dcFilters<V>()), [this] (const BiquadRun<Wide>& run) { run.store (dcFilters<V>()); });
    auto& dc = heldDc.run;

    std::array<V, RunFrames<V>::size> coloured;

    for (int j = 0; j < length; ++j)
    {
        const auto k = start + j;
        const auto i = (size_t) j;
        s.driveAmount = frames.drive[i];
        const auto driveCompensation = s.driveMoving ? dbToGain (driveCompensationDb (s.driveAmount)) : s.driveCompensation;
        coloured[i] = stage.colour (frameOf<V> (channels, (size_t) k), filters, frameOf<V> (frames.detailGain, i),
                                    frames.outputTransformer[i], driveCompensation, coefficientsAt (k, s).infinity,
                                    frameOf<V> (frames.transformerDrift, i));
    }

    for (int j = 0; j < length; ++j)
    {
        const auto k = start + j;
        const auto i = (size_t) j;
        const auto wet = stage.voice (coloured[i], filters, coefficientsAt (k, s).infinity, frames.outGain[i],
                                      frameOf<V> (frames.outputDrift, i));
        setFrame (channels, (size_t) k, narrow (dc.process (widen (wet * frames.modCompensation[i]))));
    }
}

//==============================================================================
// Dry/wet mix with bypass and the limiter switch fade, the optional drift saturation, and the peak
// meters. A non-finite output sample means some state overflowed: it is silenced and the state cleared.
void SignalPath::mixAndPublish (float* const* channels, int numChannels, int n, bool devV3,
                                const SignalMeters& meters) noexcept
{
    std::array<float, 2> peaks {};
    auto poisoned = false;

    for (int i = 0; i < n; ++i)
    {
        const auto g = mixRamp.getNextValue() * bypassRamp.getNextValue() * limiterSwitchRamp.getNextValue();

        for (int ch = 0; ch < numChannels; ++ch)
        {
            auto wet = channels[ch][i];

            if (devV3)
            {
                const auto r = smoothRandom (smoothRandomPhase[(size_t) ch], ch == 0 ? 641u : 797u, ch);
                wet = biasedSoftClip (wet, 1.008f + 0.004f * r, 0.0012f * r, 0.01f);
            }

            auto out = (1.0f - g) * dryBuffer.getSample (ch, i) + g * wet;
            auto magnitude = std::abs (out);

            if (! (magnitude <= std::numeric_limits<float>::max()))
            {
                out = magnitude = 0.0f;
                poisoned = true;
            }

            channels[ch][i] = out;
            peaks[(size_t) ch] = std::max (peaks[(size_t) ch], magnitude);
        }
    }

    if (poisoned || ! envelopes.isFinite() || ! limiter.isFinite())
        resetProcessingState();

    const auto peakDb = [] (float p) { return p > 0.0f ? std::max (20.0f * std::log10 (p), -100.0f) : -100.0f; };
    const auto peak0 = peakDb (peaks[0]);
    meters.peakLevelDb[0].store (peak0, std::memory_order_release);
    meters.peakLevelDb[1].store (numChannels > 1 ? peakDb (peaks[1]) : peak0, std::memory_order_release);
    meters.updateCount.fetch_add (1);
}
} // namespace KorvaDsp
