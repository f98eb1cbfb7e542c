#pragma once

#include <juce_core/juce_core.h>

// Reads a file where anyone may have put anything under any name (the preset folders, the
// settings files). A FIFO reports a size of 0 and blocks whoever opens it until a writer comes; a
// device such as /dev/zero reports 0 and never ends. So the file is opened without blocking, taken
// only when the opened descriptor is a regular file, and read no further than one byte past the
// caller's limit.
namespace RegularFileRead
{
// The file's bytes, when it is a regular file of at most maxBytes; otherwise false, and the bytes
// are left as they were.
bool readFile (const juce::File& file, juce::int64 maxBytes, juce::MemoryBlock& bytes);
} // namespace RegularFileRead
