/*
 * Runs per-sample attack, hold and release envelope followers for the linked detector and channels
 * 0 and 1, then turns their levels into gains. prepare() must come first, since every pole
 * coefficient here is derived from fs. For each sample the caller steps the envelopes with a
 * linear level. Each step either attacks, when the level rises above the envelope, or takes one of
 * several release paths chosen by the Vintage flag and the release shape. The caller then reads
 * the levels in dB and passes them to stereoGains() or monoGain(), which in Vintage mode smooth
 * the gain in dB through the gainDb state kept between calls.
 */
#include "CompressorEnvelopes.h"

#include "DspFunctions.h"

namespace KorvaDsp
{
namespace
{
// While tuning is active, scales value by a factor running from 1 at amount 0 to target at amount
// 1; amount 0.5 with target 0.4 gives a factor of 0.7.
float tuned (float value, const CompressorEnvelopes::Tuning& tuning, float amount, float target) noexcept
{
    return tuning.active ? value * lerp (1.0f, target, amount) : value;
}

// At dc 0.5 the factor is 1.6, so a beta of 0.5 becomes 0.8, and any product above 1 is clamped to
// 1.
float tunedBlend (float beta, const CompressorEnvelopes::Tuning& tuning) noexcept
{
    return tuning.active ? std::clamp (lerp (1.0f, 2.2f, tuning.dc) * beta, 0.0f, 1.0f) : beta;
}

// One-pole step: coefficient 0 jumps straight to level and 1 keeps the envelope; envelope 1, level
// 0 and coefficient 0.9 give 0.9.
float follow (float envelope, float level, float coefficient) noexcept
{
    return level + (envelope - level) * coefficient;
}
} // namespace

void CompressorEnvelopes::prepare (double sampleRate) noexcept
{
    // fs is set before the pole() calls below because pole() reads it.
    fs = (float) sampleRate;
    fastReleaseFloorCoef = pole (0.010f);
    slowReleaseFloorCoef = pole (0.012f);
    gainDbAttackCoef = pole (0.00015f);
    gainDbReleaseCoef = pole (0.0025f);
    reset();
    // reset() leaves the Vintage gain smoother states alone, so they are cleared here.
    gainDb = {};
}

void CompressorEnvelopes::reset() noexcept
{
    for (auto* e : { &linked, &channels[0], &channels[1] })
    {
        e->envelope = 0.0f;
        e->holdCount = 0;
        e->releasing = false;
    }
}

void CompressorEnvelopes::clearEnvelopes() noexcept
{
    // Unlike reset(), this keeps hold counts and release flags, so a hold in progress carries on.
    linked.envelope = channels[0].envelope = channels[1].envelope = 0.0f;
    gainDb = {};
}

bool CompressorEnvelopes::isFinite() const noexcept
{
    for (auto v : { linked.envelope, linked.holdLevel, channels[0].envelope, channels[0].holdLevel,
                    channels[1].envelope, channels[1].holdLevel, gainDb[0], gainDb[1] })
        if (! std::isfinite (v))
            return false;

    return true;
}

float CompressorEnvelopes::pole (float seconds) const noexcept
{
    // A time constant of 0.0025 s at 48000 Hz spans 120 samples, giving exp(-1/120), about 0.9917.
    return std::exp (-1.0f / (seconds * fs));
}

//==============================================================================
void CompressorEnvelopes::attack (Envelope& e, float level, const SampleContext& ctx) const noexcept
{
    const auto& c = ctx.coefficients;
    auto coefficient = c.attackCoef;

    // Smoothstep weight on the relative overshoot: envelope 0.5 and level 1 give t 0.5 and w 0.5,
    // an even blend; an overshoot near 0 uses mostly the fast coefficient.
    if (ctx.vintage)
    {
        // Small overshoots follow with the fast coefficient, large ones with the attack coefficient.
        const auto t = std::clamp ((level - e.envelope) / std::max (level, 1.0e-12f), 0.0f, 1.0f);
        const auto w = (3.0f - 2.0f * t) * t * t;
        coefficient = (1.0f - w) * c.fastCoef + w * c.attackCoef;
    }

    e.envelope = follow (e.envelope, level, coefficient);
    // Clearing the hold and the release flag makes the next fall below the envelope count as a
    // first release sample.
    e.holdCount = 0;
    e.releasing = false;
}

void CompressorEnvelopes::vintageRelease (Envelope& e, float level, bool first, float timeScale,
                                          VintageFactors factors, const SampleContext& ctx, const Tuning& tuning) const noexcept
{
    const auto& c = ctx.coefficients;
    const auto& shape = ctx.shape;
    const auto fast = tuned (factors.fast, tuning, tuning.speed, 0.4f);
    const auto slow = tuned (factors.slow, tuning, tuning.tail, 0.45f);

    // The hold reference lies partway from the envelope towards the level; envelope 1, level 0 and
    // hold 0.4 give 0.4.
    if (first)
        e.holdLevel = follow (e.envelope, level, factors.hold);

    // Times are floored at 10 ms and 12 ms, and the coefficients never drop below the floor
    // coefficients from prepare().
    const auto cf = onePoleCoefficient (std::max (0.01f, fast * c.releaseS * timeScale), fastReleaseFloorCoef, fs);
    const auto cs = onePoleCoefficient (std::max (0.012f, slow * c.releaseS * timeScale), slowReleaseFloorCoef, fs);

    const auto exponent = shape.isNegative() ? lerp (1.0f, 0.8f, shape.negAmount) : 1.0f + 5.0f * std::abs (shape.s);
    // The fraction of the gap between the hold reference and the level that the envelope still has
    // to fall: 1 at or above the reference, 0 at the level, bent by the exponent.
    const auto progress = std::pow (std::clamp (std::max (e.envelope - level, 0.0f)
                                                    / std::max (e.holdLevel - level, 1.0e-9f), 0.0f, 1.0f),
                                     exponent);
    // A logistic running from about 0.12 at progress 0 to about 0.88 at progress 1, so the slow
    // pole dominates far above the level and the fast pole dominates near it.
    const auto v = 1.0f / (1.0f + std::exp (-4.0f * (progress - 0.5f)));

    auto beta = shape.isPositive() ? shape.pos16 : (shape.isNegative() ? 0.2f * shape.neg16 : 0.0f);
    beta = tunedBlend (beta, tuning);

    // With beta 0 this reduces to the plain release coefficient.
    const auto coefficient = beta * ((1.0f - v) * cf + v * cs) + (1.0f - beta) * c.releaseCoef;
    e.envelope = follow (e.envelope, level, coefficient);
}

int CompressorEnvelopes::holdSamples (const SampleContext& ctx, float tuningFactor) const noexcept
{
    const auto& shape = ctx.shape;

    // Releases of 40 ms or less never hold.
    if (ctx.coefficients.releaseMs <= 40.0f)
        return 0;

    const auto holdMs = shape.isPositive() ? lerp (0.0f, 6.0f, shape.pos13) : lerp (0.0f, 12.0f, shape.neg13);
    // For example, 6 ms at 48000 Hz and a factor of 1 hold for 288 samples.
    return juce::roundToInt (holdMs * tuningFactor * fs * 0.001f);
}

// Program-dependent release: the release time shortens as the envelope falls below the threshold
// on long releases, with an optional hold and a fast/slow two-stage tail.
void CompressorEnvelopes::linkedProgramRelease (float level, bool first, const SampleContext& ctx,
                                                const Tuning& tuning) noexcept
{
    auto& e = linked;
    const auto& c = ctx.coefficients;
    const auto& shape = ctx.shape;

    // Sets how strongly the release depends on level: without tuning it ramps from 0 at 50 ms to 1
    // at 500 ms, with tuning from 10 ms to 250 ms.
    const auto t = tuning.active ? std::clamp ((c.releaseMs - 10.0f) / 240.0f, 0.0f, 1.0f)
                                 : std::clamp ((c.releaseMs - 50.0f) / 450.0f, 0.0f, 1.0f);
    const auto alpha = tuning.active ? lerp (0.8f, 0.6f, tuning.speed) : 0.85f;
    const auto below = std::clamp (e.envelope / c.thresholdGain, 0.0f, 1.0f);
    // With t at 1 and alpha at 0.85, an empty envelope releases with 0.85 of releaseS and an
    // envelope at or above threshold with all of it.
    const auto tau = c.releaseS * (1.0f - t + t * (alpha + (1.0f - alpha) * below));
    // Without the level-dependent part the pole is the record's release coefficient.
    const auto cb = t == 0.0f ? c.releaseCoef : pole (tau);

    if (first)
    {
        e.holdLevel = follow (e.envelope, level, shape.isNegative() ? lerp (0.45f, 0.62f, shape.neg13) : 0.45f);
        e.holdCount = holdSamples (ctx, tuning.active ? lerp (1.0f, 0.05f, tuning.speed) : 1.0f);
    }

    // While holding, the envelope stays frozen; the caller still sets the release flag, so first
    // is false on the following samples.
    if (e.holdCount >= 1)
    {
        --e.holdCount;
        return;
    }

    auto beta = shape.isPositive() ? shape.pos16 : (shape.isNegative() ? 0.24f * shape.neg16 : 0.0f);
    beta = tunedBlend (beta, tuning);

    const auto single = follow (e.envelope, level, cb);

    if (beta == 0.0f)
    {
        e.envelope = single;
        return;
    }

    // rho is 1 once the envelope is 3 dB above the hold reference, 0.5 at the reference and 0 once
    // it is 3 dB below, where the fast pole takes over.
    const auto rho = smoothStep01 ((gainToDb (e.envelope + 1.0e-12f) - (gainToDb (e.holdLevel + 1.0e-12f) - 3.0f)) / 6.0f);
    const auto phi = tuning.active ? lerp (0.35f, 0.15f, tuning.speed) : 0.35f;
    const auto psi = tuning.active ? lerp (2.2f, 0.95f, tuning.tail) : 2.2f;
    const auto tauFast = std::max (0.01f, phi * tau);
    const auto tauSlow = std::max (0.012f, psi * tau);
    const auto twoStage = follow (e.envelope, level, rho * pole (tauSlow) + (1.0f - rho) * pole (tauFast));
    // beta blends the single-pole release with the two-stage one.
    e.envelope = (1.0f - beta) * single + beta * twoStage;
}

void CompressorEnvelopes::channelHeldRelease (Envelope& e, float level, bool first, const SampleContext& ctx,
                                              const Tuning& tuning) const noexcept
{
    const auto& c = ctx.coefficients;
    const auto& shape = ctx.shape;

    if (first)
    {
        e.holdLevel = follow (e.envelope, level, shape.isNegative() ? lerp (0.45f, 0.62f, shape.neg13) : 0.45f);
        e.holdCount = holdSamples (ctx, tuning.active ? lerp (1.0f, 0.2f, tuning.speed) : 1.0f);
    }

    if (e.holdCount >= 1)
    {
        --e.holdCount;
        return;
    }

    auto fr = shape.isPositive() ? lerp (0.42f, 0.1f, shape.pos13) : (shape.isNegative() ? lerp (0.95f, 1.25f, shape.neg13) : 0.85f);
    auto fw = shape.isPositive() ? lerp (0.95f, 0.7f, shape.pos13) : (shape.isNegative() ? lerp (2.2f, 4.8f, shape.neg13) : 1.6f + 1.4f * std::abs (shape.s));
    fr = tuned (fr, tuning, tuning.speed, 0.45f);
    fw = tuned (fw, tuning, tuning.tail, 0.45f);

    // rho runs over plus or minus 5 dB around the hold reference: 0 at 5 dB below it, 0.5 at it
    // and 1 at 5 dB above it.
    const auto rho = smoothStep01 ((gainToDb (e.envelope + 1.0e-12f) - gainToDb (e.holdLevel + 1.0e-12f) + 5.0f) / 10.0f);
    const auto cf = onePoleCoefficient (std::max (0.01f, fr * c.releaseS), fastReleaseFloorCoef, fs);
    const auto cs = onePoleCoefficient (std::max (0.012f, fw * c.releaseS), slowReleaseFloorCoef, fs);

    auto beta = shape.isPositive() ? shape.pos16 : (shape.isNegative() ? 0.24f * shape.neg16 : 0.0f);
    beta = tunedBlend (beta, tuning);

    e.envelope = (1.0f - beta) * follow (e.envelope, level, c.releaseCoef)
               + beta * follow (e.envelope, level, rho * cs + (1.0f - rho) * cf);
}

//==============================================================================
void CompressorEnvelopes::stepLinked (float level, const SampleContext& ctx, const Tuning& tuning) noexcept
{
    auto& e = linked;

    // A level equal to the envelope takes the release path, not the attack.
    if (level > e.envelope)
    {
        attack (e, level, ctx);
        return;
    }

    // True only on the first release sample since the last attack or reset.
    const auto first = ! e.releasing;
    const auto& shape = ctx.shape;

    if (! ctx.vintage)
    {
        linkedProgramRelease (level, first, ctx, tuning);
    }
    else if (shape.neutral && ! ctx.shapeMoving)
    {
        e.envelope = follow (e.envelope, level, ctx.coefficients.releaseCoef);
    }
    else
    {
        const auto q = std::clamp ((ctx.coefficients.releaseMs - 50.0f) / 450.0f, 0.0f, 1.0f);
        // On long releases the time scale shrinks towards 0.85 as the envelope falls below
        // threshold, and stays at 1 when q is 0.
        const auto sigma = lerp (1.0f, 0.85f + 0.15f * std::clamp (e.envelope / ctx.coefficients.thresholdGain, 0.0f, 1.0f), q);
        const auto factors = shape.isPositive() ? VintageFactors { lerp (0.4f, 0.65f, shape.pos13), lerp (0.42f, 0.1f, shape.pos13), lerp (0.95f, 0.7f, shape.pos13) }
                           : shape.isNegative() ? VintageFactors { lerp (0.46f, 0.64f, shape.neg13), lerp (0.95f, 1.2f, shape.neg13), lerp (2.1f, 4.4f, shape.neg13) }
                                                : VintageFactors { 0.4f, 0.85f, 1.6f + 1.4f * std::abs (shape.s) };
        vintageRelease (e, level, first, sigma, factors, ctx, tuning);
    }

    // Set after the release step, so the next sample does not count as the first.
    e.releasing = true;
}

void CompressorEnvelopes::stepChannel (int channel, float level, const SampleContext& ctx, const Tuning& tuning) noexcept
{
    auto& e = channels[(size_t) channel];

    if (level > e.envelope)
    {
        attack (e, level, ctx);
        return;
    }

    const auto first = ! e.releasing;
    const auto& shape = ctx.shape;

    if (ctx.vintage)
    {
        if (shape.neutral && ! ctx.shapeMoving)
        {
            e.envelope = follow (e.envelope, level, ctx.coefficients.releaseCoef);
        }
        else
        {
            const auto factors = shape.isPositive() ? VintageFactors { lerp (0.4f, 0.7f, shape.pos13), lerp (0.35f, 0.08f, shape.pos13), lerp (0.9f, 0.6f, shape.pos13) }
                               : shape.isNegative() ? VintageFactors { lerp (0.48f, 0.68f, shape.neg13), lerp (0.85f, 1.18f, shape.neg13), lerp (2.1f, 4.8f, shape.neg13) }
                                                    : VintageFactors { 0.45f, 0.7f, 1.8f + 1.7f * std::abs (shape.s) };
            vintageRelease (e, level, first, 1.0f, factors, ctx, tuning);
        }
    }
    else if (shape.neutral)
    {
        e.envelope = follow (e.envelope, level, ctx.coefficients.releaseCoef);
    }
    else
    {
        channelHeldRelease (e, level, first, ctx, tuning);
    }

    e.releasing = true;
}

float CompressorEnvelopes::linkedLevelDb() const noexcept
{
    // The tiny offset keeps the logarithm finite at an empty envelope; gainToDb floors the result
    // at -100 dB.
    return gainToDb (linked.envelope + 1.0e-12f);
}

float CompressorEnvelopes::channelLevelDb (int channel) const noexcept
{
    return gainToDb (channels[(size_t) channel].envelope + 1.0e-12f);
}

//==============================================================================
namespace
{
float hardKneeGain (float levelDb, float thresholdDb, float ratio) noexcept
{
    // Level 10 dB over a threshold of -3 dB at ratio 4 gives 10/4 - 10 = -7.5 dB.
    return levelDb > thresholdDb ? dbToGain ((levelDb - thresholdDb) / ratio + thresholdDb - levelDb) : 1.0f;
}
} // namespace

// The Vintage gain smoother: a fast attack and a short release on the gain in dB.
float CompressorEnvelopes::smoothedGain (float gain, float& state) const noexcept
{
    // Clamping keeps the gain at or below 0 dB; a falling dB value (more reduction) uses the 0.15
    // ms attack pole, a rising one the 2.5 ms release pole.
    const auto gamma = gainToDb (std::clamp (gain, 1.0e-12f, 1.0f));
    const auto coefficient = gamma < state ? gainDbAttackCoef : gainDbReleaseCoef;
    state = gamma + (state - gamma) * coefficient;
    return dbToGain (state);
}

void CompressorEnvelopes::stereoGains (float linkedDb, float db0, float db1, float link, const SampleContext& ctx,
                                       float drift0, float drift1, float& gain0, float& gain1) noexcept
{
    const auto& c = ctx.coefficients;

    if (! ctx.vintage)
    {
        // This path has no smoothing and leaves the gainDb states untouched.
        const auto g = hardKneeGain (linkedDb, c.thresholdDb, c.ratio);

        // Fully linked, the channel gains carry no weight.
        if (link == 1.0f)
        {
            gain0 = g * drift0;
            gain1 = g * drift1;
            return;
        }

        const auto g0 = hardKneeGain (db0, c.thresholdDb, c.ratio);
        const auto g1 = hardKneeGain (db1, c.thresholdDb, c.ratio);
        gain0 = ((1.0f - link) * g0 + link * g) * drift0;
        gain1 = ((1.0f - link) * g1 + link * g) * drift1;
        return;
    }

    // The knee widens from 3 dB at a neutral shape to 18 dB when the absolute shape value is 1.
    const auto knee = 3.0f + 15.0f * std::abs (ctx.shape.s);
    const auto g = softKneeGain (linkedDb, c.thresholdDb, c.ratio, knee);

    // Near full link, both channels share one smoother that starts from the mean of their states,
    // and both states receive its result, so they stay equal afterwards.
    if (link >= 0.999999f)
    {
        auto shared = 0.5f * (gainDb[0] + gainDb[1]);
        const auto smoothed = smoothedGain (g, shared);
        gainDb[0] = gainDb[1] = shared;
        gain0 = smoothed * drift0;
        gain1 = smoothed * drift1;
        return;
    }

    const auto g0 = (1.0f - link) * softKneeGain (db0, c.thresholdDb, c.ratio, knee) + link * g;
    const auto g1 = (1.0f - link) * softKneeGain (db1, c.thresholdDb, c.ratio, knee) + link * g;
    gain0 = smoothedGain (g0, gainDb[0]) * drift0;
    gain1 = smoothedGain (g1, gainDb[1]) * drift1;
}

float CompressorEnvelopes::monoGain (float db0, const SampleContext& ctx, float drift0) noexcept
{
    const auto& c = ctx.coefficients;

    if (! ctx.vintage)
        return hardKneeGain (db0, c.thresholdDb, c.ratio) * drift0;

    // Mono smoothing uses only the state of channel 0.
    const auto g = softKneeGain (db0, c.thresholdDb, c.ratio, 3.0f + 15.0f * std::abs (ctx.shape.s));
    return smoothedGain (g, gainDb[0]) * drift0;
}
} // namespace KorvaDsp
