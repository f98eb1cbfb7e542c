/*
 * Lists the files of a folder with opendir, readdir and stat, and walks its subfolders on request.
 * collect records each folder's device and inode in one set shared by the whole walk. It checks
 * each entry name for strict UTF-8 before building a File from it. Each entry is examined twice:
 * lstat tells whether it is a symbolic link, and stat tells what it leads to. Regular files are
 * added, whether reached directly or through a link. Entries whose lstat or stat fails, such as a
 * link to nothing, are skipped.
 */
#include "PresetFolderFiles.h"

#include "../StrictUtf8.h"

#include <cstring>
#include <memory>
#include <set>
#include <utility>

#include <dirent.h>
#include <sys/stat.h>

namespace PresetFolderFiles
{
namespace
{
using FolderIdentity = std::pair<dev_t, ino_t>;

// Deleter for the unique_ptr, so the directory stream is closed on every return path, including
// the early return when opendir fails.
struct FolderCloser
{
    void operator() (DIR* folder) const noexcept { closedir (folder); }
};

bool isDotEntry (const char* name) noexcept
{
    return std::strcmp (name, ".") == 0 || std::strcmp (name, "..") == 0;
}

FolderIdentity identityOf (const struct stat& info) noexcept
{
    return { info.st_dev, info.st_ino };
}

// As JUCE's own walk does: a folder reached through a symbolic link is read only when the folder
// it leads to has not been read yet.
void collect (const juce::File& folder, const struct stat& folderInfo, bool recursive, std::set<FolderIdentity>& seen,
              juce::Array<juce::File>& files)
{
    // The folder is marked as seen before it is read, so a link inside it that leads back to it is
    // already recognised.
    seen.insert (identityOf (folderInfo));
    const auto prefix = folder.getFullPathName() + juce::File::getSeparatorString();
    const std::unique_ptr<DIR, FolderCloser> entries (opendir (folder.getFullPathName().toRawUTF8()));

    if (entries == nullptr)
        return;

    while (const auto* entry = readdir (entries.get()))
    {
        const auto length = std::strlen (entry->d_name);

        if (isDotEntry (entry->d_name) || ! StrictUtf8::isValid (entry->d_name, length))
            continue;

        const auto child = juce::File::createFileWithoutCheckingPath (prefix + juce::String::fromUTF8 (entry->d_name, (int) length));
        struct stat linkInfo {}, info {};

        if (::lstat (child.getFullPathName().toRawUTF8(), &linkInfo) != 0 || ::stat (child.getFullPathName().toRawUTF8(), &info) != 0)
            continue;

        // Only a link is checked against the seen set. A subfolder reached directly is always
        // entered, even when a link earlier in the walk already led to it.
        if (S_ISREG (info.st_mode))
            files.add (child);
        else if (recursive && S_ISDIR (info.st_mode) && (! S_ISLNK (linkInfo.st_mode) || seen.count (identityOf (info)) == 0))
            collect (child, info, recursive, seen, files);
    }
}
} // namespace

juce::Array<juce::File> find (const juce::File& folder, bool recursive)
{
    juce::Array<juce::File> files;
    std::set<FolderIdentity> seen;

    struct stat info {};

    // The default File and any path that is not a directory give an empty list.
    if (folder != juce::File() && ::stat (folder.getFullPathName().toRawUTF8(), &info) == 0 && S_ISDIR (info.st_mode))
        collect (folder, info, recursive, seen, files);

    return files;
}
} // namespace PresetFolderFiles
