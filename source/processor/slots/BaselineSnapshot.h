#pragma once

#include "TrackedParameters.h"
#include "../state/StateFormat.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstdint>
#include <vector>

// A slot's reference values as a small byte record, little-endian and unpadded:
//   magic u32 (the bytes "1BVT"), version u16 (1), count u16,
//   then count entries of { name length u16, UTF-8 name bytes, normalised value f32 }.
// The writers always emit the seventeen tracked parameters in dirty-bit order (227 bytes).
namespace BaselineSnapshot
{
// A record of the parameters' current normalised values; a missing parameter is written as 0.
juce::MemoryBlock writeBaselineFromParameters (juce::AudioProcessorValueTreeState& state);

// A record of the given values, each clamped to 0..1; indices beyond the list are written as 0.
juce::MemoryBlock writeBaselineFromValues (const std::vector<float>& values);

// Strict reader for records from outside (a saved host state). On success the values that the
// record names are written into `values`; the others keep what the caller put there. On refusal
// `values` may be partly overwritten and must be discarded. With `oldScale` the sidechain values
// are read as the former off/on switches.
bool parseBaselineSnapshot (const juce::MemoryBlock& record, bool oldScale, TrackedParameters::Values& values);

// Lenient reader for records the slot store installs itself: every value starts at 0, reading
// stops at the first unreadable entry (keeping what came before) and trailing bytes are ignored.
bool readBaselineLeniently (const juce::MemoryBlock& record, TrackedParameters::Values& values);
} // namespace BaselineSnapshot
