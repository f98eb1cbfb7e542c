#pragma once

#include "../ParameterIds.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <cstdint>

// The seventeen parameters that belong to a comparison slot, in dirty-bit order. "Bypass" is
// global and never tracked. The same order is the entry order of every baseline record.
namespace TrackedParameters
{
inline constexpr int count = 17;

inline constexpr std::array<const char*, count> ids {
    ParameterIds::inGain, ParameterIds::outGain, ParameterIds::attack, ParameterIds::release,
    ParameterIds::ratio, ParameterIds::drive, ParameterIds::detail, ParameterIds::depth,
    ParameterIds::releaseShape, ParameterIds::mix, ParameterIds::dualMono, ParameterIds::vintageMode,
    ParameterIds::safeLimiterMode, ParameterIds::hpfSidechain, ParameterIds::lpfSidechain,
    ParameterIds::inputTrafo, ParameterIds::outputTrafo
};

using Values = std::array<float, count>;

// Positions of the two sidechain filters, whose saved values may use the former off/on scale.
inline constexpr int hpfSidechainIndex = 13;
inline constexpr int lpfSidechainIndex = 14;
static_assert (ids[hpfSidechainIndex] == ParameterIds::hpfSidechain && ids[lpfSidechainIndex] == ParameterIds::lpfSidechain);

// juce::String::hashCode of an ASCII identifier, computed at compile time.
constexpr int hashOf (const char* text) noexcept
{
    std::uint32_t hash = 0;

    while (*text != 0)
        hash = 31u * hash + (std::uint32_t) (unsigned char) *text++;

    return (int) hash;
}

inline constexpr std::array<int, count> hashes = []
{
    std::array<int, count> result {};

    for (size_t i = 0; i < ids.size(); ++i)
        result[i] = hashOf (ids[i]);

    return result;
}();

// Index 0..16 of a tracked identifier, or -1. Compares a precomputed juce::String::hashCode first,
// so the lookup neither allocates nor locks and may run on the audio thread.
int indexOf (const juce::String& identifier) noexcept;

// The normalised value of every tracked parameter (0 for one the state does not have).
Values currentValues (juce::AudioProcessorValueTreeState& state);
} // namespace TrackedParameters
