/*
 * Checks that RegularFileRead::readFile fills the block with a regular file's whole contents only
 * when the file is no larger than the caller's limit, and returns false otherwise. When it
 * refuses, the block the caller passed keeps its old contents.
 */
#include "files/RegularFileRead.h"
#include "presets/PresetTestSupport.h"
#include "processor/presets/PresetTextGuard.h"

#include <gtest/gtest.h>

#include <string>

TEST (RegularFileRead, ReadsARegularFileUpToTheCallersLimitAndNothingElse)
{
    const TemporaryFolder folder;
    const auto presetLimit = PresetTextGuard::maxPresetFileBytes;

    struct Case { const char* name; juce::int64 limit; std::string bytes; bool read; };
    // Each limit is tried at exactly its size and one byte over, so the limit is inclusive; "1\n"
    // is 2 bytes and passes a limit of 2, while "1\n\n" is 3 bytes and fails.
    const Case cases[] { { "small.tav", presetLimit, "<x/>", true },
                         { "at-limit.tav", presetLimit, std::string ((size_t) presetLimit, 'x'), true },
                         { "over-limit.tav", presetLimit, std::string ((size_t) presetLimit + 1, 'x'), false },
                         { "at-small-limit.pref", 2, "1\n", true },
                         { "over-small-limit.pref", 2, "1\n\n", false } };

    for (const auto& c : cases)
    {
        ASSERT_TRUE (writeBytes (folder / c.name, c.bytes));
        // Pre-filled so that any write on a refused read would show up.
        juce::MemoryBlock bytes ("kept", 4);
        EXPECT_EQ (RegularFileRead::readFile (folder / c.name, c.limit, bytes), c.read) << c.name;
        // On success the block holds exactly the file's bytes, so the "kept" prefill is replaced,
        // not appended to.
        EXPECT_EQ (bytes.toString().toStdString(), c.read ? c.bytes : "kept") << c.name;
    }

    // A missing file, the folder itself and a default-constructed File are all refused.
    for (const auto& refused : { folder / "missing.tav", folder.folder, juce::File() })
    {
        juce::MemoryBlock bytes ("kept", 4);
        EXPECT_FALSE (RegularFileRead::readFile (refused, presetLimit, bytes)) << refused.getFullPathName();
        EXPECT_EQ (bytes.toString(), "kept");
    }
}
