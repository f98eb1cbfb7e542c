#pragma once

#include "CompressorCoefficients.h"
#include "ReleaseShape.h"

#include <juce_core/juce_core.h>

#include <array>

namespace KorvaDsp
{
// The attack, hold and release envelopes of the linked detector and of channels 0 and 1, and the
// gain computer that turns them into gains. Levels are linear, envelope levels in dB.
class CompressorEnvelopes
{
public:
    // Developer tuning values, each 0..1; they act only while active.
    struct Tuning
    {
        bool active = false;
        float speed = 0.5f, tail = 0.5f, dc = 0.5f;
    };

    // What one sample's steps read.
    struct SampleContext
    {
        const CompressorCoefficients& coefficients;
        const ReleaseShapeRecord& shape;
        bool shapeMoving;
        bool vintage;
    };

    CompressorEnvelopes() = default;

    void prepare (double sampleRate) noexcept;

    // Clears envelopes, hold counts and release flags (not the hold reference levels).
    void reset() noexcept;
    void clearEnvelopes() noexcept;

    void stepLinked (float level, const SampleContext&, const Tuning&) noexcept;
    void stepChannel (int channel, float level, const SampleContext&, const Tuning&) noexcept;

    float linkedLevelDb() const noexcept;
    float channelLevelDb (int channel) const noexcept;

    // Gains before the glide, including each channel's gain-reduction drift factor.
    void stereoGains (float linkedDb, float db0, float db1, float link, const SampleContext&,
                      float drift0, float drift1, float& gain0, float& gain1) noexcept;
    float monoGain (float db0, const SampleContext&, float drift0) noexcept;

    void setGainDbState (int channel, float db) noexcept { gainDb[(size_t) channel] = db; }

    float linkedEnvelope() const noexcept { return linked.envelope; }
    bool isFinite() const noexcept;

private:
    struct Envelope
    {
        float envelope = 0.0f;
        int holdCount = 0;
        bool releasing = false;
        float holdLevel = 0.0f;
    };

    // Blend factors of the Vintage release: hold point, fast and slow time scales.
    struct VintageFactors { float hold, fast, slow; };

    void attack (Envelope&, float level, const SampleContext&) const noexcept;
    void vintageRelease (Envelope&, float level, bool first, float timeScale, VintageFactors,
                         const SampleContext&, const Tuning&) const noexcept;
    void linkedProgramRelease (float level, bool first, const SampleContext&, const Tuning&) noexcept;
    void channelHeldRelease (Envelope&, float level, bool first, const SampleContext&, const Tuning&) const noexcept;
    int holdSamples (const SampleContext&, float tuningFactor) const noexcept;
    float smoothedGain (float gain, float& state) const noexcept;
    float pole (float seconds) const noexcept;

    Envelope linked;
    std::array<Envelope, 2> channels;
    std::array<float, 2> gainDb {};
    float fs = 48000.0f;
    float fastReleaseFloorCoef = 0.0f, slowReleaseFloorCoef = 0.0f;
    float gainDbAttackCoef = 0.0f, gainDbReleaseCoef = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CompressorEnvelopes)
};
} // namespace KorvaDsp
