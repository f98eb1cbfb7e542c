#pragma once

#include <juce_dsp/juce_dsp.h>

namespace KorvaDsp
{
// The detector's filters: a high-pass followed by a low-pass, each holding shared coefficients.
struct SidechainFilterPair
{
    using Filter = juce::dsp::IIR::Filter<float>;

    SidechainFilterPair()
    {
        highPass.coefficients = new juce::dsp::IIR::Coefficients<float> (1.0f, 0.0f, 1.0f, 0.0f);
        lowPass.coefficients = new juce::dsp::IIR::Coefficients<float> (1.0f, 0.0f, 1.0f, 0.0f);
    }

    void reset() noexcept
    {
        highPass.reset();
        lowPass.reset();
    }

    void resetLowPass() noexcept { lowPass.reset(); }

    Filter highPass, lowPass;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SidechainFilterPair)
};
} // namespace KorvaDsp
