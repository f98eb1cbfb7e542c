#pragma once

#include "ParameterIds.h"
#include "SidechainScale.h"

#include <juce_data_structures/juce_data_structures.h>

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

// Reads a stored value's text as a number; nothing leaves the value as it is.
using NumberReader = std::optional<double> (*) (const juce::String& text);

// Which children of a tree hold the stored switches.
enum class SwitchChildren
{
    everyParam,        // every "PARAM" child
    firstWithEachId    // only the first child that names each filter
};

// Rewrites the switches of a tree that does not name the index scale yet; either way the tree then
// names it.
void migrateSwitches (juce::ValueTree& tree, NumberReader readNumber, SwitchChildren children);
} // namespace SidechainScaleMigration
