#pragma once

#include "Biquad.h"
#include "BlockParameters.h"
#include "CompressorCoefficients.h"
#include "CompressorEnvelopes.h"
#include "DetailShape.h"
#include "DetailSlew.h"
#include "Drift.h"
#include "Glide.h"
#include "ReleaseShape.h"
#include "SafeLimiter.h"
#include "SaturationStage.h"
#include "SidechainFilterPair.h"
#include "SignalMeters.h"

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace KorvaDsp
{
// KORVA's whole signal path: input gain and transformer, the compressor with its sidechain filters,
// envelopes and gain computer, the Vintage harmonic path, the colour chain, the DC blocker, the safe
// limiter, the dry/wet mix with bypass, and the meters. Channels 0 and 1 are processed; any further
// channel passes unchanged. Everything is allocated in prepare(); process() never allocates.
class SignalPath
{
public:
    SignalPath();

    // sampleRate in Hz; maxBlockSize and numInputChannels as the host announces them. Reads the few
    // controls whose state the path starts from.
    void prepare (double sampleRate, int maxBlockSize, int numInputChannels, const BlockParameters&);

    // Fixes the drift's random targets from the next prepare() on, so tests can compare outputs
    // exactly past its first redraw.
    void setDriftSeed (juce::int64 seed) noexcept { driftSeed = seed; }

    // Processes a host block in place, cut into sub-blocks no longer than the working buffers.
    // readParameters() is called once per sub-block and returns the BlockParameters to use.
    template <typename ReadParameters>
    void process (juce::AudioBuffer<float>& buffer, const SignalMeters& meters, ReadParameters&& readParameters) noexcept
    {
        const auto n = buffer.getNumSamples();
        const auto numChannels = buffer.getNumChannels();
        const auto chunk = std::min (dryBuffer.getNumSamples(), (int) detailValues.size());

        if (n <= 0 || numChannels <= 0 || chunk <= 0)
            return;

        std::array<float*, 2> channels {};

        for (int start = 0; start < n; start += chunk)
        {
            const auto length = std::min (chunk, n - start);

            for (int ch = 0; ch < std::min (numChannels, 2); ++ch)
                channels[(size_t) ch] = buffer.getWritePointer (ch) + start;

            processChunk (channels.data(), std::min (numChannels, 2), length, readParameters(), meters);
        }
    }

private:
    using Filter = Biquad<float>;
    using Coefficients = juce::dsp::IIR::Coefficients<float>;
    using CoefficientArray = std::array<float, 6>;
    using Ramp = juce::SmoothedValue<float>;

    // Values a sub-block's per-sample loops share.
    struct ChunkState;

    // The input transformer and detector filters held in registers over a run of samples.
    template <typename V>
    struct InputRun
    {
        BiquadRun<V> trafoLow, trafoHigh, highPass, lowPass;
    };

    // Per-sample values of a short run that one of its loops hands on to the next: the input stage
    // gathers the drifts, MOD amount and detector signals (lanes as its filters run them), the
    // compressor what the output chain needs.
    template <typename V>
    struct RunFrames
    {
        static constexpr int size = 64;
        using Values = std::array<float, size>;

        std::array<Values, 2> detailGain, outputDrift, transformerDrift, gainReductionDrift;
        Values outGain, outputTransformer, drive, mod, modCompensation;
        std::array<V, size> detected;

        void noteDrift (int j, const Drift& source) noexcept
        {
            for (size_t ch = 0; ch < 2; ++ch)
            {
                outputDrift[ch][(size_t) j] = source.value ((int) ch, Drift::output);
                transformerDrift[ch][(size_t) j] = source.value ((int) ch, Drift::outputTransformer);
                gainReductionDrift[ch][(size_t) j] = source.value ((int) ch, Drift::gainReduction);
            }
        }

        void noteDetail (int j, const std::array<float, 2>& gains) noexcept
        {
            for (size_t ch = 0; ch < 2; ++ch)
                detailGain[ch][(size_t) j] = gains[ch];
        }
    };

    void prepareDetector (int hpfIndex, int lpfIndex);
    void prepareColourFilters (int maxBlockSize);
    void prepareRamps (const BlockParameters&, int hpfIndex, int lpfIndex) noexcept;
    void selectColourCoefficients (float drive, float depthDb) noexcept;

    void processChunk (float* const* channels, int numChannels, int n, const BlockParameters&, const SignalMeters&) noexcept;

    // Block set-up.
    void setModeTargets (const BlockParameters&) noexcept;
    void keepDryInput (float* const* channels, int numChannels, int n) noexcept;
    void setRampTargets (const BlockParameters&, int n) noexcept;
    ChunkState startChunk (const BlockParameters&, int numChannels, int n) noexcept;
    static bool fillRampValues (Ramp&, std::vector<float>& values, int n, bool mayMove) noexcept;
    void switchLimiterMode (float releaseBeforeBlock) noexcept;
    void handleVintageModeChange (bool vintage) noexcept;
    void requestLimiterMode (int mode) noexcept;
    void switchDetectorLowPass (int lpfIndex) noexcept;
    void updateDetectorCoefficients (int hpfIndex, int lpfIndex) noexcept;
    void updateDepth (float depthDb, int n) noexcept;
    bool fillCoefficients (int n) noexcept;
    void updateDrive (int n) noexcept;

    // Per-sample loops.
    template <typename V>
    void processRuns (float* const* channels, int n, ChunkState&) noexcept;
    template <typename V>
    void conditionInput (float* const* channels, int start, int length, ChunkState&, RunFrames<V>&) noexcept;
    void compressStereo (float* const* channels, int start, int length, ChunkState&, RunFrames<Lanes>&) noexcept;
    void compressMono (float* x, int start, int length, ChunkState&, RunFrames<float>&) noexcept;
    bool detailActive (const ChunkState&, int numChannels) const noexcept;
    float detailBoost (const ChunkState&, float levelDb, const CompressorCoefficients&, int k) const noexcept;
    float applyGain (int channel, float x, float gain, float mod, ChunkState&) noexcept;
    template <typename V>
    void finishSample (int j, const ChunkState&, RunFrames<V>&) noexcept;
    template <typename V>
    void colourOutput (float* const* channels, int start, int length, ChunkState&, const RunFrames<V>&) noexcept;
    const CompressorCoefficients& coefficientsAt (int k, const ChunkState&) const noexcept;
    // The ramps both compressor loops advance once per sample for both channels; gives the
    // sample's coefficients.
    template <typename V>
    const CompressorCoefficients& advanceSampleRamps (int j, int k, ChunkState&, RunFrames<V>&) noexcept;
    template <typename V>
    V driftOf (Drift::Stage) const noexcept;

    // Filter groups: each has one list that loading, storing and resetting go through.
    template <typename V>
    auto detectorFilters (SidechainFilterPair::Filter SidechainFilterPair::*) noexcept;
    template <typename V>
    auto dcFilters() noexcept;
    template <typename V, typename Visit>
    void visitInputFilters (Visit&&) noexcept;
    template <typename V>
    InputRun<V> loadInputRun() noexcept;
    template <typename V>
    void storeInputRun (const InputRun<V>&) noexcept;
    template <typename V>
    forcedinline V inputTransformer (V x, InputRun<V>&, V driftFactor, float amount, float mod, bool modMoving) noexcept;
    template <typename V>
    forcedinline V detectorSignal (InputRun<V>&, V x, float hpfAmount, float lpfAmount) noexcept;
    bool advanceLowPassSwitch() noexcept;
    float vintageHarmonics (float y, int channel, float mod) noexcept;

    // After the per-sample loops.
    void publishGainReduction (const ChunkState&, int numChannels, const SignalMeters&) noexcept;
    void mixAndPublish (float* const* channels, int numChannels, int n, bool devV3, const SignalMeters&) noexcept;

    void resetProcessingState() noexcept;
    void resetDetectorLowPass() noexcept;
    void resetCompressor() noexcept;
    void setLimiterReleaseCoefficient() noexcept;

    double fs = 48000.0;

    // Ramps.
    Ramp inGainRamp, outGainRamp, attackRamp, releaseRamp, ratioRamp, infinityRamp, releaseShapeRamp, mixRamp,
         modRamp, bypassRamp, linkRamp, hpfOnRamp, lpfOnRamp, trafo1Ramp, trafo2Ramp, driveRamp, driveToneRamp,
         drivePeakRamp, detailRamp, depthRamp, limiterSwitchRamp, limiterActiveRamp, limiterReleaseRamp;

    // Coefficient tables.
    std::array<CoefficientArray, 242> hpfTable {};
    std::array<CoefficientArray, 192> lpfTable {};
    std::array<Coefficients::Ptr, 256> depthShelfTable;
    std::array<Coefficients::Ptr, 256> drivePeakTable;
    Coefficients::Ptr hpfCoefficients, lpfCoefficients;

    // Filters of channels 0 and 1.
    std::array<SidechainFilterPair, 2> linkedPair, channelPair;
    std::array<Filter, 2> trafo1LowShelf, trafo1HighShelf, vintageLowPass;
    std::array<OutputChainFilters, 2> outputFilters;
    std::array<Biquad<double>, 2> dcBlocker;

    // Compressor.
    CompressorEnvelopes envelopes;
    std::array<float, 2> lastGain { 1.0f, 1.0f };
    CompressorCoefficients currentCoefficients;
    std::vector<CompressorCoefficients> coefficientBuffer;
    int coefficientPhase = 0;
    std::array<float, 6> coefficientInputs {};
    bool coefficientInputsValid = false;
    ReleaseShapeRecord releaseShape;
    float releaseShapeValue = 0.5f;

    // Detail, glide and drift.
    DetailSlew detailSlewState;
    std::array<float, 2> detailGain { 1.0f, 1.0f };
    Glide glide;
    bool lastMod = false;
    Drift drift;
    std::optional<juce::int64> driftSeed;
    std::array<std::uint32_t, 2> smoothRandomPhase { 0xa5a51234u, 0x5a5a9876u };

    // Limiter and its mode switch.
    SafeLimiter limiter;
    int limiterMode = 1, pendingLimiterMode = 1, limiterSwitchState = 0;
    float limiterReleaseCoef = 0.0f;

    // Detector low-pass switching.
    int lpfSwitchState = 0, lpfEnableCount = 0, lpfEnableDelay = 1;
    float hpfHzCache = 0.0f, lpfHzCache = 0.0f;

    // Per-block caches.
    float driveToneCutoffCache = -1.0f;
    int drivePeakIndexCache = -1, depthIndexCache = -1;
    DbGainCache driveCompensationCache, modCompensationCache;

    // Working buffers.
    juce::AudioBuffer<float> dryBuffer;
    std::vector<float> detailValues, linkValues;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SignalPath)
};
} // namespace KorvaDsp
