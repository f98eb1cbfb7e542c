#include "FactoryPresetSync.h"

#include "PresetKeys.h"
#include "PresetTextGuard.h"
#include "../StrictUtf8.h"

#include "files/AtomicFileWrite.h"
#include "files/RegularFileRead.h"

std::atomic<bool> factoryPresetSyncFailed { false };

namespace
{
using EmbeddedPresets::ShippedPreset;
using FactoryPresetSync::PresetSyncReport;

bool rootIsUsable (const juce::File& root)
{
    if (! root.isDirectory() && ! root.createDirectory().wasOk())
        return false;

    return root.isDirectory() && root.hasWriteAccess();
}

bool targetIsWritable (const juce::File& target)
{
    if (! AtomicFileWrite::parentFolderIsWritable (target))
        return false;

    return target.existsAsFile() ? target.hasWriteAccess() : true;
}

// Writes the data unless the file already holds it; true when the file ends up holding it.
bool restoreFile (const juce::File& target, const EmbeddedPresets::Data& data)
{
    if (AtomicFileWrite::fileHasSameBytes (target, data.bytes, data.size))
        return true;

    return targetIsWritable (target)
           && AtomicFileWrite::write (target, data.bytes, data.size) == AtomicFileWrite::Outcome::written
           && AtomicFileWrite::fileHasSameBytes (target, data.bytes, data.size);
}

// A marker that cannot be read (missing, not a regular file, not UTF-8) names nothing, so nothing
// is removed; the synchronisation then writes it anew.
juce::StringArray readMarker (const juce::File& marker)
{
    juce::StringArray lines;
    juce::MemoryBlock bytes;

    if (RegularFileRead::readFile (marker, PresetTextGuard::maxPresetFileBytes, bytes)
        && StrictUtf8::isValid (static_cast<const char*> (bytes.getData()), bytes.getSize()))
        lines.addLines (juce::String::fromUTF8 (static_cast<const char*> (bytes.getData()), (int) bytes.getSize()));

    return lines;
}

juce::StringArray restoreShippedFiles (const juce::File& root, const std::vector<ShippedPreset>& shipped,
                                       PresetSyncReport& report)
{
    juce::StringArray shippedPaths;

    for (const auto& preset : shipped)
    {
        const auto path = preset.targetPath.trim();

        if (! isPlainFactoryPath (path))
        {
            ++report.writeFailures;
            continue;
        }

        shippedPaths.addIfNotAlreadyThere (path);

        const auto data = EmbeddedPresets::findByFileName (preset.embeddedFileName);

        if (! data.isValid())
        {
            ++report.missingData;
            continue;
        }

        const auto target = root.getChildFile (path);

        if (! target.isAChildOf (root) || ! restoreFile (target, data))
            ++report.writeFailures;
    }

    return shippedPaths;
}

// Deletes factory files that an earlier version shipped and this one does not. A marker line is
// trusted only when it names a plain path inside "Factory/".
void removeWithdrawnFiles (const juce::File& root, const juce::StringArray& previouslyShipped,
                           const juce::StringArray& shippedPaths, PresetSyncReport& report)
{
    const auto factoryFolder = root.getChildFile ("Factory");

    for (const auto& line : previouslyShipped)
    {
        const auto path = line.trim();

        if (! isPlainFactoryPath (path) || shippedPaths.contains (path))
            continue;

        const auto file = root.getChildFile (path);

        if (file.isAChildOf (factoryFolder) && file.existsAsFile() && ! file.deleteFile())
            ++report.deleteFailures;
    }
}

bool writeMarker (const juce::File& marker, juce::StringArray shippedPaths)
{
    shippedPaths.sortNatural();
    const auto text = shippedPaths.joinIntoString ("\n") + "\n";
    return AtomicFileWrite::writeTextFileAtomically (marker, text.toRawUTF8(), text.getNumBytesAsUTF8());
}

void runSync (const juce::File& root, const std::vector<ShippedPreset>& shipped, PresetSyncReport& report)
{
    if (! rootIsUsable (root))
    {
        ++report.writeFailures;
        return;
    }

    const auto marker = root.getChildFile (FactoryPresetSync::markerFileName);
    const auto previouslyShipped = readMarker (marker);
    const auto shippedPaths = restoreShippedFiles (root, shipped, report);

    // Withdrawn files go only after a complete restore, and the marker changes only after both,
    // so a failed step is retried in full at the next construction.
    if (report.missingData != 0 || report.writeFailures != 0)
        return;

    removeWithdrawnFiles (root, previouslyShipped, shippedPaths, report);

    if (report.deleteFailures != 0)
        return;

    report.markerWritten = writeMarker (marker, shippedPaths);

    if (! report.markerWritten)
        ++report.writeFailures;
}
} // namespace

namespace FactoryPresetSync
{
bool installFactoryPreset (const juce::String& embeddedFileName, const juce::File& target, bool overwrite)
{
    if (! overwrite && target.existsAsFile())
        return true;

    const auto data = EmbeddedPresets::findResource (EmbeddedPresets::embeddedResourceName (embeddedFileName));

    if (! data.isValid() || ! targetIsWritable (target))
        return false;

    return AtomicFileWrite::write (target, data.bytes, data.size, juce::TemporaryFile::useHiddenFile)
           == AtomicFileWrite::Outcome::written;
}

PresetSyncReport syncShippedPresets (const juce::File& presetRoot, const std::vector<ShippedPreset>& shipped)
{
    PresetSyncReport report;

    // Published however the synchronisation ends, an exception included.
    const juce::ScopeGuard publish { [&report] { factoryPresetSyncFailed.store (report.failed()); } };

    runSync (presetRoot, shipped, report);
    return report;
}
} // namespace FactoryPresetSync
