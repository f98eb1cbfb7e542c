#pragma once

#include <juce_core/juce_core.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <future>
#include <string>
#include <thread>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Things that are no regular file, put where a file is read or written. A FIFO blocks whoever opens
// it for reading until a writer comes, and /dev/zero never ends; both report a size of 0. JUCE
// replaces an empty folder by a file as it copies one, and retries a folder with a file in it.
namespace SpecialFiles
{
enum class Special
{
    emptyFolder,
    folderWithAFile,
    fifo,
    linkToDevZero
};

// The ones that hang a reader that opens them as a plain file.
inline constexpr Special blockingKinds[] { Special::fifo, Special::linkToDevZero };
inline constexpr Special allKinds[] { Special::emptyFolder, Special::folderWithAFile, Special::fifo, Special::linkToDevZero };

inline const char* nameOf (Special kind)
{
    switch (kind)
    {
        case Special::emptyFolder: return "an empty folder";
        case Special::folderWithAFile: return "a folder with a file in it";
        case Special::fifo: return "a FIFO";
        case Special::linkToDevZero: return "a link to /dev/zero";
    }

    return "";
}

inline bool makeSpecialFile (const juce::File& file, Special kind)
{
    file.getParentDirectory().createDirectory();
    file.deleteRecursively();
    const auto path = file.getFullPathName();

    switch (kind)
    {
        case Special::emptyFolder: return file.createDirectory().wasOk();
        case Special::folderWithAFile:
            return file.createDirectory().wasOk() && file.getChildFile ("inside.txt").replaceWithText ("inside");
        case Special::fifo: return ::mkfifo (path.toRawUTF8(), 0600) == 0;
        case Special::linkToDevZero: return ::symlink ("/dev/zero", path.toRawUTF8()) == 0;
    }

    return false;
}

inline mode_t typeOf (const juce::File& file)
{
    struct stat info {};
    return ::lstat (file.getFullPathName().toRawUTF8(), &info) == 0 ? (info.st_mode & S_IFMT) : 0;
}

inline bool isStillThere (const juce::File& file, Special kind)
{
    switch (kind)
    {
        case Special::emptyFolder: return typeOf (file) == S_IFDIR;
        case Special::folderWithAFile: return file.getChildFile ("inside.txt").loadFileAsString() == "inside";
        case Special::fifo: return typeOf (file) == S_IFIFO;
        case Special::linkToDevZero: return typeOf (file) == S_IFLNK;
    }

    return false;
}

// Sets free a reader stuck on the special file: a writer that opens the FIFO and leaves ends its
// input, and every descriptor of /dev/zero is pointed at /dev/null.
inline void releaseStuckReaders (const juce::File& special)
{
    if (const auto writer = ::open (special.getFullPathName().toRawUTF8(), O_WRONLY | O_NONBLOCK | O_CLOEXEC); writer >= 0)
        ::close (writer);

    const auto devNull = ::open ("/dev/null", O_RDONLY | O_CLOEXEC);

    if (auto* descriptors = ::opendir ("/proc/self/fd"))
    {
        while (const auto* entry = ::readdir (descriptors))
        {
            char target[32] {};
            const auto link = std::string ("/proc/self/fd/") + entry->d_name;

            if (::readlink (link.c_str(), target, sizeof (target) - 1) > 0 && std::strcmp (target, "/dev/zero") == 0)
                ::dup2 (devNull, std::atoi (entry->d_name));
        }

        ::closedir (descriptors);
    }

    ::close (devNull);
}

// Whether the call returned within a few seconds, run on a thread of its own. A call that hangs is
// set free afterwards, so that the test ends either way.
inline bool returnsAtOnce (const std::function<void()>& call, const juce::File& special)
{
    std::packaged_task<void()> task (call);
    auto returned = task.get_future();
    std::thread thread (std::move (task));

    const auto inTime = returned.wait_for (std::chrono::seconds (3)) == std::future_status::ready;

    while (returned.wait_for (std::chrono::milliseconds (50)) != std::future_status::ready)
        releaseStuckReaders (special);

    thread.join();
    return inTime;
}
} // namespace SpecialFiles
