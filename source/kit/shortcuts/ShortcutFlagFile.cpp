#include "ShortcutFlagFile.h"

#include "files/AtomicFileWrite.h"
#include "files/RegularFileRead.h"
#include "processor/MakerFolder.h"

namespace tavUiShortcuts
{
namespace
{
// "0" or "1" and a line feed.
constexpr juce::int64 flagFileBytes = 2;
} // namespace

juce::File shortcutFlagFile (const juce::String& key)
{
    const auto folder = makerFolder();

    if (folder == juce::File())
        return {};

    return folder.getChildFile ("Rescale-" + key + "-Shortcuts").withFileExtension ("pref");
}

bool readShortcutFlag (std::atomic<int>& flagWord, const juce::String& key)
{
    juce::MemoryBlock bytes;

    // Read like the preset folders: a FIFO or a device put in its place must not hold up the
    // interface thread that opens the editor.
    if (! RegularFileRead::readFile (shortcutFlagFile (key), flagFileBytes, bytes) || bytes.getSize() != (size_t) flagFileBytes)
        return false;

    const auto* text = static_cast<const char*> (bytes.getData());

    if (text[1] != '\n' || (text[0] != '0' && text[0] != '1'))
        return false;

    flagWord.store ((text[0] == '1' ? enabledBit : 0) | knownBit);
    return true;
}

bool writeShortcutFlag (std::atomic<int>& flagWord, const juce::File& file, bool enabled)
{
    flagWord.store ((enabled ? enabledBit : 0) | knownBit);

    if (file == juce::File() || ! file.getParentDirectory().createDirectory().wasOk())
        return false;

    const char bytes[] { enabled ? '1' : '0', '\n' };
    return AtomicFileWrite::write (file, bytes, sizeof (bytes)) == AtomicFileWrite::Outcome::written;
}
} // namespace tavUiShortcuts
