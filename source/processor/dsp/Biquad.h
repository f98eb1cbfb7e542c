#pragma once

#include <juce_dsp/juce_dsp.h>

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
    SampleType s1 {}, s2 {};
};
} // namespace KorvaDsp
