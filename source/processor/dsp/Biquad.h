#pragma once

#include "Lanes.h"

#include <juce_dsp/juce_dsp.h>

#include <array>

namespace KorvaDsp
{
// A second-order IIR section with the arithmetic of juce::dsp::IIR::Filter (transposed direct form
// II) that holds its coefficients the same way, as a shared object that can be rewritten in place or
// swapped, but skips that class's per-sample order check and generic loop. Coefficients must be of
// second order; the default is the identity.
template <typename SampleType>
class Biquad
{
public:
    using Coefficients = juce::dsp::IIR::Coefficients<SampleType>;

    Biquad() = default;

    void reset() noexcept { s1 = s2 = SampleType (0); }

    SampleType processSample (SampleType x) noexcept
    {
        const auto* c = coefficients->getRawCoefficients();
        const auto y = (c[0] * x) + s1;
        s1 = (c[1] * x) - (c[3] * y) + s2;
        s2 = (c[2] * x) - (c[4] * y);
        return y;
    }

    typename Coefficients::Ptr coefficients { new Coefficients (1, 0, 0, 1, 0, 0) };

private:
    template <typename V>
    friend struct BiquadRun;

    SampleType s1 {}, s2 {};
};

// Biquads that share coefficients, held in registers over a run of samples: with a lane type V,
// lane i is filter i (up to its width); with a scalar V, the one filter. load() reads the filters'
// state and store() writes it back; the arithmetic is Biquad's, operation for operation.
template <typename V>
struct BiquadRun
{
    using Scalar = typename LaneTraits<V>::Scalar;
    static constexpr auto width = LaneTraits<V>::width;

    template <size_t N>
    static BiquadRun load (const std::array<Biquad<Scalar>*, N>& filters) noexcept
    {
        static_assert (N >= 1 && N <= width);
        const auto* c = filters[0]->coefficients->getRawCoefficients();
        std::array<Scalar, width> s1 {}, s2 {};

        for (size_t i = 0; i < N; ++i)
        {
            s1[i] = filters[i]->s1;
            s2[i] = filters[i]->s2;
        }

        return { make (c[0]), make (c[1]), make (c[2]), make (c[3]), make (c[4]), make (s1), make (s2) };
    }

    template <size_t N>
    void store (const std::array<Biquad<Scalar>*, N>& filters) const noexcept
    {
        for (size_t i = 0; i < N; ++i)
        {
            filters[i]->s1 = laneOf (s1, (int) i);
            filters[i]->s2 = laneOf (s2, (int) i);
        }
    }

    V process (V x) noexcept
    {
        const auto y = (b0 * x) + s1;
        s1 = (b1 * x) - (a1 * y) + s2;
        s2 = (b2 * x) - (a2 * y);
        return y;
    }

    void clearState() noexcept { s1 = s2 = V {}; }

    V b0, b1, b2, a1, a2, s1, s2;

private:
    static constexpr bool scalar = std::is_same_v<V, Scalar>;

    static V make (Scalar c) noexcept
    {
        if constexpr (scalar) return c;
        else return V::broadcast (c);
    }

    static V make (const std::array<Scalar, width>& s) noexcept
    {
        if constexpr (scalar) return s[0];
        else return V::load (s.data());
    }

    static Scalar laneOf (V v, int i) noexcept
    {
        if constexpr (scalar) return v;
        else return v.lane (i);
    }
};
} // namespace KorvaDsp
