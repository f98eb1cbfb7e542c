#pragma once

#include "ParameterIds.h"
#include "SidechainScale.h"

#include <juce_core/juce_core.h>

#include <optional>

// Older states stored the sidechain filters as switches (off 0, on 1). On the index scale a switched-on
// HPF becomes 70 Hz, a switched-on LPF 1100 Hz and a switched-off LPF its off index.
namespace SidechainScaleMigration
{
inline constexpr int switchedOnHpfIndex = 61;
inline constexpr int switchedOnLpfIndex = 1;
static_assert (switchedOnHpfIndex + 9 == 70 && 1000 + 100 * switchedOnLpfIndex == 1100);

// The new real value of a stored switch, or nothing when the stored one stays as it is.
inline std::optional<double> migratedSwitch (const juce::String& id, double value) noexcept
{
    const auto wasOn = value > 0.5 && value <= 1.5;

    if (id == ParameterIds::hpfSidechain)
        return wasOn ? std::optional<double> (switchedOnHpfIndex) : std::nullopt;

    if (id == ParameterIds::lpfSidechain)
    {
        if (value <= 0.5)
            return (double) SidechainScale::lpfOffIndex;

        return wasOn ? std::optional<double> (switchedOnLpfIndex) : std::nullopt;
    }

    return std::nullopt;
}
} // namespace SidechainScaleMigration
