#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// Reads a preset file's text only when it can be a preset at all: a small UTF-8 text without
// NUL bytes, document type declarations or deep nesting. A preset is a root with flat children
// of well under a kilobyte, so anything else is refused before the XML parser (which recurses per
// level and expands declared entities) ever sees it.
namespace PresetTextGuard
{
inline constexpr juce::int64 maxPresetFileBytes = 256 * 1024;
inline constexpr int maxElementDepth = 8;

// The file's text, or nothing when it is missing, unreadable or implausible.
std::optional<juce::String> readPresetText (const juce::File& file);

bool isPlausiblePresetText (const juce::MemoryBlock& bytes);
} // namespace PresetTextGuard
