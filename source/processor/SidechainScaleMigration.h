#pragma once

#include "ParameterIds.h"

#include <juce_core/juce_core.h>

#include <optional>

// Older states stored the sidechain filters as switches (off 0, on 1). On the index scale a switched-on
// HPF becomes 70 Hz (index 61), a switched-on LPF 1100 Hz (index 1) and a switched-off LPF its off
// index. Gives the new value, or nothing when the stored one stays as it is.
inline std::optional<double> migratedSidechainSwitch (const juce::String& id, double value) noexcept
{
    const auto wasOn = value > 0.5 && value <= 1.5;

    if (id == ParameterIds::hpfSidechain)
        return wasOn ? std::optional<double> (61.0) : std::nullopt;

    if (id == ParameterIds::lpfSidechain)
    {
        if (value <= 0.5)
            return (double) ParameterIds::lpfOffIndex;

        return wasOn ? std::optional<double> (1.0) : std::nullopt;
    }

    return std::nullopt;
}
