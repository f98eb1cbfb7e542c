#include "RegularFileRead.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace RegularFileRead
{
namespace
{
struct Descriptor
{
    explicit Descriptor (int opened) noexcept : fd (opened) {}
    ~Descriptor() { if (fd >= 0) ::close (fd); }

    const int fd;

    JUCE_DECLARE_NON_COPYABLE (Descriptor)
};

// Up to the buffer's size; -1 when a read fails.
ssize_t readUpTo (int fd, juce::MemoryBlock& buffer) noexcept
{
    size_t total = 0;

    while (total < buffer.getSize())
    {
        const auto got = ::read (fd, static_cast<char*> (buffer.getData()) + total, buffer.getSize() - total);

        if (got < 0 && errno == EINTR)
            continue;

        if (got < 0)
            return -1;

        if (got == 0)
            break;

        total += (size_t) got;
    }

    return (ssize_t) total;
}
} // namespace

bool readFile (const juce::File& file, juce::int64 maxBytes, juce::MemoryBlock& bytes)
{
    jassert (maxBytes >= 0);
    const auto path = file.getFullPathName();
    struct stat info {};

    // Anything but a regular file is never opened: opening some devices does something of its own.
    if (path.isEmpty() || ::stat (path.toRawUTF8(), &info) != 0 || ! S_ISREG (info.st_mode))
        return false;

    // What was opened is checked again, as the name may have changed hands meanwhile.
    const Descriptor in (::open (path.toRawUTF8(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));

    if (in.fd < 0 || ::fstat (in.fd, &info) != 0 || ! S_ISREG (info.st_mode))
        return false;

    juce::MemoryBlock buffer ((size_t) maxBytes + 1);
    const auto size = readUpTo (in.fd, buffer);

    if (size < 0 || size > maxBytes)
        return false;

    buffer.setSize ((size_t) size);
    bytes.swapWith (buffer);
    return true;
}
} // namespace RegularFileRead
