/*
 * Checks that PresetFolderRead::readFile reads regular files of at most maxFileBytes, and that
 * when it refuses a file it leaves the caller's buffer as it was.
 */
#include "PresetTestSupport.h"
#include "processor/presets/PresetFolderRead.h"

#include <gtest/gtest.h>

#include <string>

TEST (PresetFolderRead, ReadsARegularFileUpToThePresetSizeLimitAndNothingElse)
{
    const TemporaryFolder folder;
    const auto limit = (size_t) PresetFolderRead::maxFileBytes;

    struct Case { const char* name; std::string bytes; bool read; };
    const Case cases[] { { "small.tav", "<x/>", true }, { "at-limit.tav", std::string (limit, 'x'), true },
                         { "over-limit.tav", std::string (limit + 1, 'x'), false } };

    for (const auto& c : cases)
    {
        ASSERT_TRUE (writeBytes (folder / c.name, c.bytes));
        // Pre-filled with "kept", so a refusal can be shown not to touch the buffer, while a
        // successful read replaces it entirely.
        juce::MemoryBlock bytes ("kept", 4);
        EXPECT_EQ (PresetFolderRead::readFile (folder / c.name, bytes), c.read) << c.name;
        EXPECT_EQ (bytes.toString().toStdString(), c.read ? c.bytes : "kept") << c.name;
    }

    // Both a missing file and the folder itself are refused.
    for (const auto& refused : { folder / "missing.tav", folder.folder })
    {
        juce::MemoryBlock bytes ("kept", 4);
        EXPECT_FALSE (PresetFolderRead::readFile (refused, bytes)) << refused.getFullPathName();
        EXPECT_EQ (bytes.toString(), "kept");
    }
}
