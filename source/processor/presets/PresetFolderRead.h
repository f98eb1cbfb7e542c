#pragma once

#include "PresetTextGuard.h"

#include <juce_core/juce_core.h>

// Reads a file of the preset folders, where anyone may have put anything under any name. A FIFO
// reports a size of 0 and blocks whoever opens it until a writer comes; a device such as /dev/zero
// reports 0 and never ends. So the file is opened without blocking, taken only when the opened
// descriptor is a regular file, and read no further than one byte past the largest preset.
namespace PresetFolderRead
{
inline constexpr juce::int64 maxFileBytes = PresetTextGuard::maxPresetFileBytes;

// The file's bytes, when it is a regular file of at most maxFileBytes; otherwise false, and the
// bytes are left as they were.
bool readFile (const juce::File& file, juce::MemoryBlock& bytes);
} // namespace PresetFolderRead
