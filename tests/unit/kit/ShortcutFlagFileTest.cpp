/*
 * Checks the file that stores whether a product's UI shortcuts are on: where it lives, its exact
 * two-byte format, and how reads and writes handle bad content, special files and failures. Both
 * functions work on a std::atomic<int> word. The tests expect 3 after an on value and 2 after an
 * off value, and a failed read leaves the word as it was. A write that fails still sets the word.
 * No temporary file may remain beside the target after any write.
 */
#include "kit/shortcuts/ShortcutFlagFile.h"
#include "processor/MakerFolder.h"

#include "ProcessorTestSupport.h"
#include "SpecialFiles.h"

#include <gtest/gtest.h>

namespace ShortcutFlagFileTest
{
using namespace tavUiShortcuts;

namespace
{
juce::MemoryBlock bytesOf (const juce::File& file)
{
    juce::MemoryBlock bytes;
    file.loadFileAsData (bytes);
    return bytes;
}

juce::MemoryBlock bytesOf (const char* text, size_t size)
{
    return { text, size };
}

// Places exact bytes at the path, creating the folder first, so any content can be tested. A
// failing ASSERT aborts only this helper.
void writeRaw (const juce::File& file, const char* text, size_t size)
{
    ASSERT_TRUE (file.getParentDirectory().createDirectory().wasOk());
    ASSERT_TRUE (file.replaceWithData (text, size));
}

// No file but the target in the settings folder: the temporary file is gone.
void expectNoTemporaryFile (const juce::File& target)
{
    // Lists plain files in the folder only, without subfolders. Every file found must be the
    // target itself.
    for (const auto& file : target.getParentDirectory().findChildFiles (juce::File::findFiles, false, "*"))
        EXPECT_EQ (file, target) << "left behind: " << file.getFullPathName();
}
} // namespace

TEST (ShortcutFlagFile, LivesInTheMakersFolderUnderTheProductsName)
{
    const auto file = shortcutFlagFile ("KORVA");
    EXPECT_EQ (file.getFileName(), "Rescale-KORVA-Shortcuts.pref");
    EXPECT_EQ (file.getParentDirectory(), makerFolder());
    EXPECT_EQ (makerFolder(), juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory).getChildFile ("Tavrix"));
}

TEST (ShortcutFlagFile, WritesExactlyTwoBytesAndReadsThemBack)
{
    const auto file = shortcutFlagFile (productKey);

    // Writing on, off, on makes each round overwrite a file that holds the other value.
    for (const auto enabled : { true, false, true })
    {
        std::atomic<int> writer { 0 };
        ASSERT_TRUE (writeShortcutFlag (writer, file, enabled));
        EXPECT_EQ (writer.load(), enabled ? 3 : 2);
        EXPECT_EQ (bytesOf (file), enabled ? bytesOf ("1\n", 2) : bytesOf ("0\n", 2));
        expectNoTemporaryFile (file);

        // The reader's word starts at the opposite state, so the check fails if the read did not
        // set it.
        std::atomic<int> reader { enabled ? 0 : 1 };
        ASSERT_TRUE (readShortcutFlag (reader, productKey));
        EXPECT_EQ (reader.load(), enabled ? 3 : 2);
    }
}

TEST (ShortcutFlagFile, AnyOtherContentCountsAsNoFile)
{
    const auto file = shortcutFlagFile (productKey);

    struct Case { const char* name; std::string bytes; };
    const Case cases[] {
        { "empty", "" },
        { "one byte", "1" },
        { "carriage return before the line feed", "1\r\n" },
        { "three bytes", "1\n\n" },
        { "other first character", "2\n" },
        { "letter", "y\n" },
        { "no line feed", "11" },
        { "nul", std::string ("0\0", 2) },
        { "properties file", "<?xml version=\"1.0\"?>\n" },
    };

    for (const auto& c : cases)
    {
        writeRaw (file, c.bytes.data(), c.bytes.size());

        // Each bad content is read with the word at 0 and at 1, to show that a failed read keeps
        // either starting value.
        for (const auto before : { 0, 1 })
        {
            std::atomic<int> word { before };
            EXPECT_FALSE (readShortcutFlag (word, productKey)) << c.name;
            EXPECT_EQ (word.load(), before) << c.name;
        }
    }

    ASSERT_TRUE (file.deleteFile());
    std::atomic<int> word { 1 };
    EXPECT_FALSE (readShortcutFlag (word, productKey)) << "missing file";
    EXPECT_EQ (word.load(), 1);

    // A folder now stands where the file was, and reading it must also fail without touching the
    // word.
    ASSERT_TRUE (file.createDirectory());
    EXPECT_FALSE (readShortcutFlag (word, productKey)) << "a folder in its place";
    EXPECT_EQ (word.load(), 1);
}

// The file is read as every editor opens, on the host's interface thread: a FIFO or a link to
// /dev/zero in its place must neither hold it up nor change the word.
TEST (ShortcutFlagFile, ASpecialFileInItsPlaceIsPassedOverAtOnce)
{
    using namespace SpecialFiles;
    const auto file = shortcutFlagFile (productKey);

    // For each kind, the read must return at once, report failure and keep the words 0, 1 and 3.
    for (const auto kind : blockingKinds)
    {
        ASSERT_TRUE (makeSpecialFile (file, kind)) << nameOf (kind);

        for (const auto before : { 0, 1, 3 })
        {
            std::atomic<int> word { before };
            auto read = true;
            EXPECT_TRUE (returnsAtOnce ([&] { read = readShortcutFlag (word, productKey); }, file))
                << nameOf (kind) << ", word " << before;
            EXPECT_FALSE (read) << nameOf (kind) << ", word " << before;
            EXPECT_EQ (word.load(), before) << nameOf (kind) << ", word " << before;
        }

        // Reading must not remove or replace the special file.
        EXPECT_TRUE (isStillThere (file, kind)) << nameOf (kind);
        ASSERT_TRUE (file.deleteFile());
    }
}

TEST (ShortcutFlagFile, AFailedWriteStillSetsTheWordAndKeepsTheOldFile)
{
    const auto file = shortcutFlagFile (productKey);

    // The maker's folder cannot be created: a file stands in its place.
    {
        const ScopedBlockedMakerFolder blocked;
        ASSERT_TRUE (blocked.isBlocked());

        std::atomic<int> word { 1 };
        // The write fails, but the word already holds the new value: 2 for off.
        EXPECT_FALSE (writeShortcutFlag (word, file, false));
        EXPECT_EQ (word.load(), 2);
        EXPECT_TRUE (blocked.isBlocked());
    }

    // The target cannot be replaced: a folder with content stands in its place.
    {
        // A child file under the flag's path turns that path into a folder with content, which the
        // write cannot replace. The child must survive and no temporary file may remain.
        ASSERT_TRUE (file.getChildFile ("keep").create().wasOk());

        std::atomic<int> word { 2 };
        EXPECT_FALSE (writeShortcutFlag (word, file, true));
        EXPECT_EQ (word.load(), 3);
        EXPECT_TRUE (file.getChildFile ("keep").existsAsFile());
        expectNoTemporaryFile (file);
        // The folder is removed so later tests find a free path.
        ASSERT_TRUE (file.deleteRecursively());
    }
}
} // namespace ShortcutFlagFileTest
