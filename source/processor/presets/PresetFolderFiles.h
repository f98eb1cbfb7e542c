#pragma once

#include <juce_core/juce_core.h>

// The files in a preset folder, read with the system's own directory calls. JUCE's directory
// iterator makes a juce::String of each name's raw bytes, and for a name that is not UTF-8 (the
// euro sign of Windows-1252 is byte 0x80) it copies more bytes than the buffer it sized from its
// own reading of them. Here a name that is not strict UTF-8 is passed over before it becomes text;
// such a name could never be a key anyway.
namespace PresetFolderFiles
{
// Every file in the folder, hidden ones too, and in its subfolders when recursive. Symbolic links
// are followed, but not to a folder already read, so a link back up the tree ends there.
juce::Array<juce::File> find (const juce::File& folder, bool recursive);
} // namespace PresetFolderFiles
