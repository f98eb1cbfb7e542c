#pragma once

#include <cstddef>

// JUCE's own check lets overlong forms, surrogates and code points above U+10FFFF through, and its
// string copies then size their buffers from a different reading of the same bytes. Bytes from
// outside pass this check before any of them becomes a juce::String.
namespace StrictUtf8
{
// Whether the bytes are well-formed UTF-8 as the Unicode standard defines it. NUL is allowed.
bool isValid (const char* bytes, size_t length) noexcept;
} // namespace StrictUtf8
