#include "ShortcutFlagFile.h"

#include "processor/MakerFolder.h"
#include "processor/presets/AtomicFileWrite.h"

namespace tavUiShortcuts
{
juce::File shortcutFlagFile (const juce::String& key)
{
    const auto folder = makerFolder();

    if (folder == juce::File())
        return {};

    return folder.getChildFile ("Rescale-" + key + "-Shortcuts").withFileExtension ("pref");
}

bool readShortcutFlag (std::atomic<int>& flagWord, const juce::String& key)
{
    juce::FileInputStream in (shortcutFlagFile (key));

    if (! in.openedOk())
        return false;

    char bytes[3] {};

    if (in.read (bytes, (int) sizeof (bytes)) != 2 || bytes[1] != '\n' || (bytes[0] != '0' && bytes[0] != '1'))
        return false;

    flagWord.store ((bytes[0] == '1' ? enabledBit : 0) | knownBit);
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
