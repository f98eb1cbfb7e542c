#pragma once

#include <juce_core/juce_core.h>

// Writes a file that must never be seen half written: the bytes go into a temporary file beside
// the target, which is flushed and checked (existence and size) and only then renamed over the
// target. A failed write leaves any earlier target exactly as it was. A target that is there but
// no regular file (a folder, a FIFO, a device) is refused before anything is written.
namespace AtomicFileWrite
{
enum class Outcome
{
    written,
    openFailed,      // the temporary file could not be created (no room, name too long, ...)
    writeFailed,     // writing or flushing it failed, or it came out short
    replaceFailed    // the target is no regular file, it could not be replaced, or it is not the new file
};

Outcome write (const juce::File& target, const void* data, size_t size, int temporaryFileOptions = 0);

// Whether the file holds exactly these bytes (a non-empty size).
bool fileHasSameBytes (const juce::File& file, const void* data, size_t size);

// Whether the file now holds exactly these bytes; creates the parent folder when needed.
bool writeTextFileAtomically (const juce::File& file, const void* data, size_t size);

// The parent is a folder (created with its parents when missing) that can be written to.
bool parentFolderIsWritable (const juce::File& file);
} // namespace AtomicFileWrite
