#pragma once

#include <cstddef>

// JUCE's XML parser, and the trees built from what it returns, recurse once per level of nesting,
// so a deeply nested document in a damaged or crafted state would overflow the caller's stack.
// The states we read nest two levels deep; a document far deeper is refused before it is parsed.
namespace XmlNesting
{
inline constexpr int maxDepth = 32;

// Whether no element of the text (up to its length or its first NUL) lies more than `limit` levels
// deep. Comments, CDATA sections, processing instructions, declarations and quoted attribute values
// are skipped as the parser skips them, so nothing inside them can hide or fake an element.
bool isWithinDepth (const char* text, size_t length, int limit = maxDepth) noexcept;
} // namespace XmlNesting
