#pragma once

#include "Biquad.h"

namespace KorvaDsp
{
// The detector's filters: a high-pass followed by a low-pass, each holding shared coefficients
// (the identity until the signal path is prepared).
struct SidechainFilterPair
{
    using Filter = Biquad<float>;

    SidechainFilterPair() = default;

    Filter highPass, lowPass;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SidechainFilterPair)
};
} // namespace KorvaDsp
