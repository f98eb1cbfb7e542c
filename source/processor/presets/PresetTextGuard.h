#pragma once

#include <juce_core/juce_core.h>

#include <memory>

// Reads a preset file's XML only when it can be a preset at all: a small UTF-8 text without NUL
// bytes, parsed by the hardened parser for outside XML with a shallow nesting limit. A preset is a
// root with flat children of well under a kilobyte, so anything else is refused.
namespace PresetTextGuard
{
inline constexpr juce::int64 maxPresetFileBytes = 256 * 1024;
inline constexpr int maxElementDepth = 8;

// The file's root element, or nothing when it is missing, unreadable or no plausible preset.
std::unique_ptr<juce::XmlElement> readPresetXml (const juce::File& file);

bool isPlausiblePresetText (const juce::MemoryBlock& bytes);
} // namespace PresetTextGuard
