#include "AtomicFileWrite.h"

#include "RegularFileRead.h"

#include <cstring>

#include <sys/stat.h>

namespace
{
constexpr size_t streamBufferBytes = 32768;

// Whether the target is anything but a regular file. JUCE's replace would take the place of an
// empty folder, a FIFO or a link to a device, and retry a folder with anything in it for half a
// second before failing. A target that cannot be looked at is left to the write, which reports
// its own failure.
bool isSpecialFile (const juce::File& target)
{
    struct stat info {};
    return ::stat (target.getFullPathName().toRawUTF8(), &info) == 0 && ! S_ISREG (info.st_mode);
}
} // namespace

namespace AtomicFileWrite
{
Outcome write (const juce::File& target, const void* data, size_t size, int temporaryFileOptions)
{
    if (isSpecialFile (target))
        return Outcome::replaceFailed;

    juce::TemporaryFile temporary (target, temporaryFileOptions);

    {
        juce::FileOutputStream out (temporary.getFile(), streamBufferBytes);

        if (out.failedToOpen())
            return Outcome::openFailed;

        const auto wrote = out.write (data, size);
        out.flush();

        if (! wrote || out.getStatus().failed())
            return Outcome::writeFailed;
    }

    if (! temporary.getFile().existsAsFile() || temporary.getFile().getSize() != (juce::int64) size)
        return Outcome::writeFailed;

    if (! temporary.overwriteTargetFileWithTemporary())
        return Outcome::replaceFailed;

    if (! target.existsAsFile() || target.getSize() != (juce::int64) size)
        return Outcome::replaceFailed;

    return Outcome::written;
}

bool fileHasSameBytes (const juce::File& file, const void* data, size_t size)
{
    if (data == nullptr || size == 0 || file.getSize() != (juce::int64) size)
        return false;

    juce::MemoryBlock contents;

    return RegularFileRead::readFile (file, (juce::int64) size, contents) && contents.getSize() == size
           && std::memcmp (contents.getData(), data, size) == 0;
}

bool parentFolderIsWritable (const juce::File& file)
{
    const auto parent = file.getParentDirectory();

    if (! parent.isDirectory() && ! parent.createDirectory().wasOk())
        return false;

    return parent.isDirectory() && parent.hasWriteAccess();
}

bool writeTextFileAtomically (const juce::File& file, const void* data, size_t size)
{
    if (data == nullptr || size == 0 || ! parentFolderIsWritable (file))
        return false;

    return write (file, data, size) == Outcome::written;
}
} // namespace AtomicFileWrite
