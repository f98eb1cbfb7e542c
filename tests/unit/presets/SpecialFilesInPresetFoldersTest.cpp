#include "PresetTestSupport.h"
#include "processor/KorvaAudioProcessor.h"
#include "processor/presets/FactoryPresetSync.h"

#include <gtest/gtest.h>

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

namespace SpecialFilesInPresetFoldersTest
{
namespace
{
enum class Special
{
    fifo,
    linkToDevZero
};

constexpr Special specialKinds[] { Special::fifo, Special::linkToDevZero };

const char* nameOf (Special kind)
{
    return kind == Special::fifo ? "a FIFO" : "a link to /dev/zero";
}

bool makeSpecialFile (const juce::File& file, Special kind)
{
    file.getParentDirectory().createDirectory();
    file.deleteFile();
    const auto path = file.getFullPathName();
    return kind == Special::fifo ? ::mkfifo (path.toRawUTF8(), 0600) == 0 : ::symlink ("/dev/zero", path.toRawUTF8()) == 0;
}

mode_t typeOf (const juce::File& file)
{
    struct stat info {};
    return ::lstat (file.getFullPathName().toRawUTF8(), &info) == 0 ? (info.st_mode & S_IFMT) : 0;
}

bool isStillThere (const juce::File& file, Special kind)
{
    return typeOf (file) == (kind == Special::fifo ? S_IFIFO : S_IFLNK);
}

// Sets free a reader stuck on the special file: a writer that opens the FIFO and leaves ends its
// input, and every descriptor of /dev/zero is pointed at /dev/null.
void releaseStuckReaders (const juce::File& special)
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
bool returnsAtOnce (const std::function<void()>& call, const juce::File& special)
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

struct SpecialFilesInPresetFolders : ::testing::Test
{
    juce::String stateText() { return processor.parameters.copyState().toXmlString(); }

    TemporaryFolder folder;
    juce::File root = folder / "Presets";
    KorvaAudioProcessor processor;
    PresetLibrary library { processor.parameters, "KORVA", root };
};
} // namespace
} // namespace SpecialFilesInPresetFoldersTest

using SpecialFilesInPresetFoldersTest::SpecialFilesInPresetFolders;

// A FIFO blocks whoever opens it for reading until a writer comes, and /dev/zero never ends; both
// report a size of 0. The bare name prefers the user preset, which reaches the same reader.
TEST_F (SpecialFilesInPresetFolders, APresetIsRefusedAtOnceAndNothingChanges)
{
    using namespace SpecialFilesInPresetFoldersTest;

    struct Case { const char* file; const char* key; };
    const Case cases[] { { "Other/Special.tav", "Other/Special" }, { "User/Special.tav", "Special" } };

    processor.parameters.getParameter ("Mix")->setValueNotifyingHost (0.25f);
    const auto before = stateText();

    for (const auto kind : specialKinds)
    {
        for (const auto& c : cases)
        {
            const auto special = root.getChildFile (c.file);
            ASSERT_TRUE (makeSpecialFile (special, kind));
            ASSERT_EQ (library.resolvePresetFile (c.key), special);

            auto loaded = true;
            EXPECT_TRUE (returnsAtOnce ([&] { loaded = library.loadPresetFile (library.resolvePresetFile (c.key)); }, special))
                << c.key << " as " << nameOf (kind);
            EXPECT_FALSE (loaded) << c.key << " as " << nameOf (kind);
            EXPECT_EQ (stateText(), before) << c.key << " as " << nameOf (kind);
            EXPECT_TRUE (isStillThere (special, kind)) << c.key << " as " << nameOf (kind);
            special.deleteFile();
        }
    }
}

// The marker is read as every instance is created. One that cannot be read names no withdrawn
// preset, so nothing is removed, and the synchronisation writes it anew.
TEST_F (SpecialFilesInPresetFolders, AMarkerThatCannotBeReadRemovesNothingAndCreationReturnsAtOnce)
{
    using namespace SpecialFilesInPresetFoldersTest;

    const auto marker = root.getChildFile (FactoryPresetSync::markerFileName);
    const auto mine = root.getChildFile ("User/Mine.tav");
    const auto older = root.getChildFile ("Factory/Older Preset.tav");
    const auto mineText = presetText ("", param ("Mix", "0.5"));
    const auto olderText = presetText ("", param ("Mix", "0.75"));

    for (const auto kind : specialKinds)
    {
        ASSERT_TRUE (writeBytes (mine, mineText));
        ASSERT_TRUE (writeBytes (older, olderText));
        ASSERT_TRUE (makeSpecialFile (marker, kind));

        EXPECT_TRUE (returnsAtOnce ([this] { const PresetLibrary another (processor.parameters, "KORVA", root); }, marker))
            << nameOf (kind);
        EXPECT_FALSE (factoryPresetSyncFailed.load()) << nameOf (kind);
        EXPECT_EQ (readBytes (mine), mineText) << nameOf (kind);
        EXPECT_EQ (readBytes (older), olderText) << nameOf (kind);
        EXPECT_TRUE (library.resolvePresetFile ("Factory/Default").existsAsFile()) << nameOf (kind);
        EXPECT_TRUE (typeOf (marker) == S_IFREG && readBytes (marker).find ("Factory/Default.tav\n") != std::string::npos)
            << nameOf (kind);
    }
}
