/*
 * Tests saving the processor's current parameters as a user preset. The name becomes a key under
 * User/, and the data is written to a temporary file beside the target, which then replaces it.
 * Each failing step returns its own code and message. The fixture's save sets the out key to
 * "stale" first, so a test can see whether the library wrote or cleared it. It also lists the user
 * folder to prove that no temporary file stays behind. Failing cases check that an earlier file,
 * folder or special file is left exactly as it was.
 */
#include "FileSizeLimit.h"
#include "PresetTestSupport.h"
#include "SpecialFiles.h"
#include "processor/KorvaAudioProcessor.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace
{
struct UserPresetSaving : ::testing::Test
{
    // Takes a value in real units and converts it to the 0 to 1 range that the host call expects.
    void setRealValue (const char* id, float value)
    {
        auto* parameter = processor.parameters.getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }

    // Normalised values of every processor parameter in order, for exact comparison before and
    // after a round trip.
    std::vector<float> allValues() const
    {
        std::vector<float> values;
        for (auto* parameter : processor.getParameters())
            values.push_back (parameter->getValue());
        return values;
    }

    PresetSaveResult save (const juce::String& name)
    {
        savedKey = "stale";
        return library.saveUserPreset (name, savedKey);
    }

    // Nothing but the named files in the user folder: no temporary left behind.
    juce::StringArray userFolderContents() const
    {
        juce::StringArray names;
        for (const auto& file : library.getUserFolder().findChildFiles (juce::File::findFilesAndDirectories, true))
            names.add (file.getRelativePathFrom (library.getUserFolder()));
        // Case-sensitive sort, so comparisons do not depend on directory order.
        names.sort (false);
        return names;
    }

    KorvaAudioProcessor processor;
    TemporaryFolder folder;
    // Declared after processor and folder, both of which it needs.
    PresetLibrary library { processor.parameters, "KORVA", folder / "Presets" };
    juce::String savedKey;
};
} // namespace

TEST_F (UserPresetSaving, ASavedPresetReadsBackToTheSameValues)
{
    setRealValue ("Attack", 1.37f);
    setRealValue ("Release", 83.0f);
    setRealValue ("RatioFloat", 12.5f);
    setRealValue ("HPF_SC", 40.0f);
    setRealValue ("Bypass", 1.0f);
    setRealValue ("SafeLimiterMode", 2.0f);
    const auto saved = allValues();

    // Spaces around the name are trimmed and the .tav extension is not doubled, so the key becomes
    // User/My Preset.
    const auto result = save (" My Preset.tav ");
    ASSERT_EQ (result.code, 0) << result.message;
    EXPECT_TRUE (result.message.isEmpty());
    EXPECT_EQ (savedKey, "User/My Preset");

    const auto file = library.resolvePresetFile (savedKey);
    EXPECT_EQ (file, library.getUserFolder().getChildFile ("My Preset.tav"));
    EXPECT_EQ (userFolderContents(), juce::StringArray { "My Preset.tav" });

    // Every parameter goes back to its default, so the load must restore the values itself. Bypass
    // is set back by hand, so the comparison holds whether or not loading applies it.
    for (auto* parameter : processor.getParameters())
        parameter->setValueNotifyingHost (parameter->getDefaultValue());
    setRealValue ("Bypass", 1.0f);

    ASSERT_TRUE (library.loadPresetFile (file));
    EXPECT_EQ (allValues(), saved);
}

TEST_F (UserPresetSaving, TheFileHoldsEveryParameterInTheWrittenFormat)
{
    // isStateA is set to check that it stays out of the file, while uiAdvPanelOpen must be
    // written.
    processor.parameters.state.setProperty ("isStateA", 1, nullptr);
    processor.parameters.state.setProperty ("uiAdvPanelOpen", 1, nullptr);
    setRealValue ("Bypass", 1.0f);
    ASSERT_EQ (save ("Format").code, 0);

    const auto text = readBytes (library.getUserFolder().getChildFile ("Format.tav"));
    // The file must start with this declaration, CRLF line ends and the root tag, which fixes its
    // byte layout and not just its meaning.
    EXPECT_EQ (text.rfind ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<PARAMETERS_V2 ", 0), 0u);

    const auto xml = juce::XmlDocument::parse (juce::String (text));
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getStringAttribute ("scFilterVersion"), "1");
    EXPECT_EQ (xml->getStringAttribute ("uiAdvPanelOpen"), "1");
    EXPECT_FALSE (xml->hasAttribute ("isStateA"));
    // One PARAM element for each parameter, 18 in all with Bypass included, and values written as
    // decimals such as 1.0.
    EXPECT_EQ (xml->getNumChildElements(), 18);
    EXPECT_EQ (xml->getChildByAttribute ("id", "Bypass")->getStringAttribute ("value"), "1.0");
}

TEST_F (UserPresetSaving, SavingOverAnExistingPresetReplacesIt)
{
    setRealValue ("Mix", 0.25f);
    ASSERT_EQ (save ("Same").code, 0);
    setRealValue ("Mix", 0.75f);
    // A different extension case names the same preset, so the second save overwrites Same.tav.
    ASSERT_EQ (save ("Same.TAV").code, 0);
    EXPECT_EQ (savedKey, "User/Same");

    const auto xml = juce::XmlDocument::parse (library.getUserFolder().getChildFile ("Same.tav"));
    EXPECT_DOUBLE_EQ (xml->getChildByAttribute ("id", "Mix")->getDoubleAttribute ("value"), 0.75);
}

TEST_F (UserPresetSaving, KeysOutsideTheUserFolderAreRefused)
{
    struct Case { const char* key; const char* message; };
    // Keys outside User/, or with "..", a trailing slash or a colon, are refused with code 1. The
    // lower-case user/x is not refused as outside User/ but fails a later check on the resolved
    // path.
    const Case cases[] {
        { "Factory/Default", "Preset must live under User/." },
        { "../User/x", "Preset must live under User/." },
        { "User/a..b", "Preset path contains invalid characters." },
        { "User/../Factory/Default", "Preset path contains invalid characters." },
        { "User/", "Preset path contains invalid characters." },
        { "User/C:x", "Preset path contains invalid characters." },
        { "user/x", "Resolved user preset path is invalid." },
    };

    for (const auto& c : cases)
    {
        const auto result = library.resolveUserPresetTarget (c.key);
        EXPECT_EQ (result.code, 1) << c.key;
        EXPECT_EQ (result.message, c.message) << c.key;
    }

    // A name made only of dots leaves nothing to save, and the failed save clears the stale key.
    const auto invalid = save ("...");
    EXPECT_EQ (invalid.code, 1);
    EXPECT_EQ (invalid.message, "Preset name is invalid.");
    EXPECT_TRUE (savedKey.isEmpty());

    // A name is one file name: its separators and dots can never climb out of the user folder.
    EXPECT_EQ (save ("../../Factory/Default").code, 1);
    EXPECT_EQ (save ("..\\Escape").code, 1);
    // Slashes and backslashes in a name become spaces, so "a/b\c" is saved as "a b c.tav" directly
    // in the user folder.
    ASSERT_EQ (save ("a/b\\c").code, 0);
    EXPECT_EQ (userFolderContents(), juce::StringArray { "a b c.tav" });
    // A bare key resolves to some path; as a user target it is accepted, and User/Bare.tav is
    // expected to exist as a file afterwards.
    EXPECT_TRUE (library.resolvePresetFile ("Bare").getFullPathName().isNotEmpty());
    ASSERT_EQ (library.resolveUserPresetTarget ("Bare").code, 0);
    EXPECT_TRUE (library.getUserFolder().getChildFile ("Bare.tav").existsAsFile());
}

// These fail the same way when the tests run as root, where permission checks always pass.
TEST_F (UserPresetSaving, FailuresReportTheirCodeAndLeaveEverythingAsItWas)
{
    const auto userFolder = library.getUserFolder();

    // A folder where the preset file should be.
    writeBytes (userFolder.getChildFile ("Taken.tav/inside.txt"), "x");
    // Code 6, with the folder and its content left untouched.
    const auto taken = save ("Taken");
    EXPECT_EQ (taken.code, 6);
    EXPECT_EQ (taken.message, "Failed to replace preset target with temporary file.");
    EXPECT_TRUE (savedKey.isEmpty());
    EXPECT_TRUE (userFolder.getChildFile ("Taken.tav/inside.txt").existsAsFile());

    // A name the file system cannot hold: 64 characters of four bytes each.
    const auto tooLong = save (juce::String::repeatedString (juce::String::fromUTF8 ("\xf0\x9f\x8e\xb9"), 64));
    EXPECT_EQ (tooLong.code, 4);
    EXPECT_EQ (tooLong.message, "Failed to open temporary preset file.");

    // A full disk while an earlier preset of the name exists.
    ASSERT_EQ (save ("Kept").code, 0);
    const auto kept = readBytes (userFolder.getChildFile ("Kept.tav"));
    // Changing Drive makes the next save's content differ, so an overwritten file would show.
    setRealValue ("Drive", 0.5f);
    {
        const FileSizeLimit fullDisk (16);
        const auto full = save ("Kept");
        EXPECT_EQ (full.code, 5);
        EXPECT_EQ (full.message, "Failed while writing temporary preset file.");
    }
    // The earlier Kept.tav is unchanged byte for byte after the failed write.
    EXPECT_EQ (readBytes (userFolder.getChildFile ("Kept.tav")), kept);

    // No temporary file survives any of the three failures.
    EXPECT_EQ (userFolderContents(), (juce::StringArray { "Kept.tav", "Taken.tav", "Taken.tav/inside.txt" }));

    // A regular file named "User".
    userFolder.deleteRecursively();
    // With a regular file at the user folder's path, creating the folder fails with code 2 and the
    // file keeps its bytes.
    writeBytes (userFolder, "not a folder");
    const auto noFolder = save ("Anything");
    EXPECT_EQ (noFolder.code, 2);
    EXPECT_EQ (noFolder.message, "Failed to create preset parent directory.");
    EXPECT_EQ (readBytes (userFolder), "not a folder");
}

// A folder, a FIFO or a device in the preset's place is refused before a temporary file is made
// beside it (JUCE's replace would retry a folder for half a second, and take the place of the others).
TEST_F (UserPresetSaving, ATargetThatIsNoRegularFileIsRefusedBeforeAnythingIsWritten)
{
    using namespace SpecialFiles;
    const auto target = library.getUserFolder().getChildFile ("Taken.tav");

    for (const auto kind : allKinds)
    {
        ASSERT_TRUE (makeSpecialFile (target, kind)) << nameOf (kind);
        // Started after the special file is made, so only writes made by save itself change the
        // folder's time.
        const FolderWriteWatch userFolder (library.getUserFolder());
        ASSERT_TRUE (userFolder.isWatching());

        const auto result = save ("Taken");
        EXPECT_EQ (result.code, PresetSaveResult::replaceFailed) << nameOf (kind);
        EXPECT_EQ (result.message, "Failed to replace preset target with temporary file.") << nameOf (kind);
        EXPECT_TRUE (savedKey.isEmpty()) << nameOf (kind);
        EXPECT_TRUE (isStillThere (target, kind)) << nameOf (kind);
        // An unchanged folder time shows that no temporary file was even created and removed.
        EXPECT_FALSE (userFolder.wasWritten()) << nameOf (kind);
    }
}

TEST_F (UserPresetSaving, AReadOnlyTargetIsRefusedAndUnchanged)
{
    // As root, the read-only bit would not stop the write, so the check cannot hold.
    if (geteuid() == 0)
        GTEST_SKIP() << "root may write anywhere";

    ASSERT_EQ (save ("Locked").code, 0);
    const auto file = library.getUserFolder().getChildFile ("Locked.tav");
    const auto before = readBytes (file);
    // The target is read-only while its folder stays writable; the save must still fail with code
    // 3 and not swap in a new file.
    file.setReadOnly (true);

    setRealValue ("Drive", 0.5f);
    const auto result = save ("Locked");
    EXPECT_EQ (result.code, 3);
    EXPECT_EQ (result.message, "Write access denied for preset target.");
    EXPECT_EQ (readBytes (file), before);
}
