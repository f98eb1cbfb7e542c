#pragma once

#include <juce_core/juce_core.h>

// Decodes JUCE's own base-64 form ("<byte count>.<six bits a character>") as
// juce::MemoryBlock::toBase64Encoding writes it, without trusting the count: a negative or
// oversized count, or one that the characters do not carry, would otherwise throw or allocate
// whatever the text asks for. Returns false, leaving `out` untouched, for any text that
// toBase64Encoding could not have produced (white space, a leading zero or stray bits included).
namespace SafeBase64
{
inline constexpr size_t maxDecodedBytes = 16 * 1024 * 1024;

bool decode (const juce::String& text, juce::MemoryBlock& out);
} // namespace SafeBase64
