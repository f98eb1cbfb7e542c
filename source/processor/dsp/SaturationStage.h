#pragma once

#include "Biquad.h"
#include "DspFunctions.h"

#include <juce_dsp/juce_dsp.h>

#include <array>

namespace KorvaDsp
{
// The filters of one channel's output chain.
struct OutputChainFilters
{
    using Filter = Biquad<float>;

    juce::dsp::StateVariableTPTFilter<float> driveTone;
    Filter drivePeak, trafo2Peak150, trafo2Peak750, trafo2HighShelf;
    Filter voicingLowShelf, voicingHighShelf, depthShelf;
};

// The output chain: Detail gain, saturation (blended towards the heavier curve of the
// infinite ratio), drive with its tone filter, drive peak, output transformer, Depth and voicing,
// make-up and output gain, for channel 0 alone (float) or channels 0 and 1 together (Lanes). Built
// once per sub-block from a few block values.
class SaturationStage
{
public:
    struct Context
    {
        float k1 = 1.2f, invK1 = 1.0f / 1.2f, k2 = 1.4f, invK2 = 1.0f / 1.4f;
        float blend = 0.85f;       // weight of the second, softer curve
        float driveShape = 0.5f;   // 0.5..1.25
        float makeUp = 1.0f;       // linear make-up gain at the infinite ratio

        // inGainDb: the input gain control; drive: 0..1; makeUp: linear.
        static Context make (float inGainDb, float drive, float makeUpGain) noexcept
        {
            // Louder input, softer colour.
            const auto a = inGainDb <= 10.0f ? 1.0f : std::clamp (1.0f - (inGainDb - 10.0f) / 60.0f, 0.35f, 1.0f);
            Context c;
            c.k1 = std::max (0.01f, 1.2f * a);
            c.invK1 = 1.0f / c.k1;
            c.k2 = std::max (0.01f, 1.4f * a);
            c.invK2 = 1.0f / c.k2;
            c.blend = std::clamp (0.85f * a, 0.25f, 0.85f);
            const auto d = std::clamp (drive, 0.0f, 1.0f);
            c.driveShape = d < 0.5f ? 0.5f : 0.5f + 1.5f * (d - 0.5f);
            c.makeUp = makeUpGain;
            return c;
        }
    };

    // The chain's filters held in registers over a run of samples, for the channels V carries.
    template <typename V>
    struct FilterRun
    {
        BiquadRun<V> drivePeak, trafo2Peak150, trafo2Peak750, trafo2HighShelf, voicingLowShelf, voicingHighShelf, depthShelf;
    };

    // driveAmount: the per-sample value of the drive ramp, 0..1, read at every call.
    SaturationStage (const Context& contextToUse, std::array<OutputChainFilters, 2>& filtersToUse,
                     const float& driveAmount) noexcept
        : context (contextToUse), filters (filtersToUse), drive (driveAmount)
    {
    }

    template <typename V>
    FilterRun<V> loadFilters() const noexcept
    {
        FilterRun<V> run;
        visitBiquads<V> ([this, &run] (auto filter, auto held) { run.*held = BiquadRun<V>::load (this->template pick<V> (filter)); });
        return run;
    }

    template <typename V>
    void storeFilters (const FilterRun<V>& run) const noexcept
    {
        visitBiquads<V> ([this, &run] (auto filter, auto held) { (run.*held).store (this->template pick<V> (filter)); });
    }

    // Clears every filter of the chain of both channels.
    static void resetFilters (std::array<OutputChainFilters, 2>& chains) noexcept
    {
        for (auto& chain : chains)
        {
            chain.driveTone.reset();
            visitBiquads<float> ([&chain] (auto filter, auto) { (chain.*filter).reset(); });
        }
    }

    // The chain in two halves, each run as its own loop over a run of samples so that every filter's
    // state stays in a register. colour(): y is the gain-reduced sample of channel 0 (float) or of
    // channels 0 and 1 (Lanes), transformerDrift their output-transformer drift; it returns the
    // sample after the output transformer.
    template <typename V>
    forcedinline V colour (V y, FilterRun<V>& f, V detailGain, float outputTransformer, float driveCompensation,
                           float infinity, V transformerDrift) const noexcept
    {
        const auto v = y * detailGain;
        const auto plain = padeTanh (1.04f * v) / 1.04f;
        auto m = plain;

        if (infinity > 1.0e-6f)
        {
            const auto t = padeTanh (context.k1 * v) * context.invK1;
            const auto z = context.blend * padeTanh (context.k2 * t) * context.invK2 + (1.0f - context.blend) * t;
            m = 1.6f * padeTanh (z) + 0.6f * padeTanh (z * z * z);

            if (infinity < 0.999999f)
                m = plain + (m - plain) * infinity;
        }

        if (drive > 0.0f)
            m = driven (m, driveCompensation);

        m = f.drivePeak.process (m);

        if (outputTransformer > 1.0e-6f)
        {
            const auto w = f.trafo2HighShelf.process (f.trafo2Peak750.process (f.trafo2Peak150.process (m * transformerDrift)));
            m = outputTransformer * w + (1.0f - outputTransformer) * m;
        }

        return m;
    }

    // m: colour()'s result; outputDrift: the channels' output gain drift. Returns the wet sample
    // before the MOD compensation.
    template <typename V>
    forcedinline V voice (V m, FilterRun<V>& f, float infinity, float outGain, V outputDrift) const noexcept
    {
        m = f.voicingHighShelf.process (f.voicingLowShelf.process (f.depthShelf.process (m)));
        return (1.0f + (context.makeUp - 1.0f) * infinity) * m * outputDrift * outGain;
    }

private:
    using Filter = OutputChainFilters::Filter;

    template <typename V>
    static constexpr size_t channelsOf = std::is_same_v<V, float> ? 1 : 2;

    // The one list of the chain's biquads: visit (filter, register) names each filter of a channel's
    // chain with the register of a FilterRun that holds it during a run.
    template <typename V, typename Visit>
    static void visitBiquads (Visit&& visit) noexcept
    {
        visit (&OutputChainFilters::drivePeak, &FilterRun<V>::drivePeak);
        visit (&OutputChainFilters::trafo2Peak150, &FilterRun<V>::trafo2Peak150);
        visit (&OutputChainFilters::trafo2Peak750, &FilterRun<V>::trafo2Peak750);
        visit (&OutputChainFilters::trafo2HighShelf, &FilterRun<V>::trafo2HighShelf);
        visit (&OutputChainFilters::voicingLowShelf, &FilterRun<V>::voicingLowShelf);
        visit (&OutputChainFilters::voicingHighShelf, &FilterRun<V>::voicingHighShelf);
        visit (&OutputChainFilters::depthShelf, &FilterRun<V>::depthShelf);
    }

    // The given filter of each channel V carries.
    template <typename V>
    std::array<Filter*, channelsOf<V>> pick (Filter OutputChainFilters::*filter) const noexcept
    {
        std::array<Filter*, channelsOf<V>> picked {};

        for (size_t ch = 0; ch < picked.size(); ++ch)
            picked[ch] = &(filters[ch].*filter);

        return picked;
    }

    // JUCE's tone filter has no lanes; each channel's runs on its own.
    template <typename V>
    V tone (V x) const noexcept
    {
        if constexpr (std::is_same_v<V, float>)
            return filters[0].driveTone.processSample (0, x);
        else
            return Lanes::of (filters[0].driveTone.processSample (0, x.lane (0)),
                              filters[1].driveTone.processSample (0, x.lane (1)));
    }

    template <typename V>
    V driven (V m, float driveCompensation) const noexcept
    {
        const auto dr = drive;
        const auto q = 1.0f + 6.0f * context.driveShape * (dr < 0.5f ? 0.5f * dr : 0.25f + 1.5f * (dr - 0.5f));
        const auto t = q * clampTo (m, -1.0f, 1.0f);
        const auto t2 = t * t;
        const auto p = t + 0.2f * t2 - 0.6f * t2 * t + 0.4f * t2 * t2 * t;
        const auto w = tone (padeTanh (p));
        const auto o = (1.0f - dr) * m + dr * w;
        return (0.15f * padeTanh (0.7f * o) + 0.85f * o) * driveCompensation;
    }

    Context context;
    std::array<OutputChainFilters, 2>& filters;
    const float& drive;
};
} // namespace KorvaDsp
