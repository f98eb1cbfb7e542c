/*
 * Tests how the factory presets are installed into a preset folder and kept equal to the embedded
 * copies. Building a PresetLibrary on a root runs the synchronisation, which reports failure
 * through the shared flag factoryPresetSyncFailed; the fixture's synchronise wraps that on a
 * temporary folder. The marker file lists the factory paths, one per line, and listed files that
 * are no longer shipped are removed. The tests damage files, the marker or the root, rerun the
 * synchronisation, and use expectShippedSetInPlace to check that every shipped file and the marker
 * match exactly. installFactoryPreset is also called directly for single files.
 */
#include "FileSizeLimit.h"
#include "PresetTestSupport.h"
#include "SpecialFiles.h"
#include "processor/KorvaAudioProcessor.h"
#include "processor/presets/FactoryPresetSync.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
// The marker contents expected after a successful synchronisation: each shipped target path on its
// own line, with LF endings including the last line.
const char* const markerText = "Factory/Default.tav\nFactory/Drum Parallel.tav\nFactory/Large Kick.tav\n"
                               "Factory/Overhead Heaven.tav\nFactory/Pump That Room.tav\nFactory/That Bass Juice.tav\n"
                               "Factory/Vintage Bass Tone.tav\nFactory/Vintage Overheads.tav\nFactory/Vintage Snare.tav\n"
                               "Factory/Vintage Vox.tav\nFactory/Vox Push.tav\n";

// Copies the embedded bytes into a std::string of the stored size, so comparisons with readBytes
// cover every byte.
std::string shippedBytes (const juce::String& fileName)
{
    const auto data = EmbeddedPresets::findByFileName (fileName);
    return { static_cast<const char*> (data.bytes), data.size };
}

// Returns the file's inode number, or 0 if stat fails. An unchanged inode shows the file was not
// replaced by a new one.
ino_t inodeOf (const juce::File& file)
{
    struct stat info {};
    return stat (file.getFullPathName().toRawUTF8(), &info) == 0 ? info.st_ino : 0;
}

// Checks that every shipped preset's target file holds the embedded bytes and that the marker
// holds exactly markerText.
void expectShippedSetInPlace (const juce::File& root)
{
    for (const auto& preset : EmbeddedPresets::shippedPresetList())
        EXPECT_EQ (readBytes (root.getChildFile (preset.targetPath)), shippedBytes (preset.embeddedFileName))
            << preset.targetPath;

    EXPECT_EQ (readBytes (root.getChildFile (FactoryPresetSync::markerFileName)), markerText);
}

struct FactoryPresetSyncing : ::testing::Test
{
    // Builds a library on the test root, as every plug-in instance does.
    bool synchronise()
    {
        // The library is built only for what its constructor does and is dropped at once. The
        // result comes from the shared flag, not from the library.
        const PresetLibrary library (processor.parameters, "KORVA", root);
        return ! factoryPresetSyncFailed.load();
    }

    KorvaAudioProcessor processor;
    TemporaryFolder folder;
    // root and marker are initialised after folder because they are declared after it, and both
    // are derived from it.
    juce::File root = folder / "Presets";
    juce::File marker = root.getChildFile (FactoryPresetSync::markerFileName);
};
} // namespace

// Uses the real default root under HOME, not a temporary one. The first processor installs the
// set. The second must find it intact and leave Drum Parallel.tav in place, which the unchanged
// inode shows.
TEST (FactoryPresetInstall, AFreshHomeGetsTheShippedSetAndASecondInstanceWritesNothingButTheMarker)
{
    KorvaAudioProcessor first;
    const auto root = first.getPresetLibrary()->getRootFolder();
    EXPECT_TRUE (root.isAChildOf (juce::File (juce::SystemStats::getEnvironmentVariable ("HOME", {}))));
    EXPECT_FALSE (factoryPresetSyncFailed.load());
    expectShippedSetInPlace (root);

    const auto drumParallel = root.getChildFile ("Factory/Drum Parallel.tav");
    const auto inode = inodeOf (drumParallel);

    KorvaAudioProcessor second;
    EXPECT_FALSE (factoryPresetSyncFailed.load());
    EXPECT_EQ (inodeOf (drumParallel), inode);
    expectShippedSetInPlace (root);
}

// Covers three kinds of drift: foreign text, another preset's valid bytes in the wrong file, and a
// deleted file. All three must come back byte for byte.
TEST_F (FactoryPresetSyncing, ChangedAndDeletedFactoryFilesGetTheirShippedBytesBack)
{
    ASSERT_TRUE (synchronise());
    writeBytes (root.getChildFile ("Factory/Drum Parallel.tav"), "edited by the user");
    // A valid preset under the wrong name, so the check must compare bytes rather than only test
    // validity.
    writeBytes (root.getChildFile ("Factory/Default.tav"), shippedBytes ("Vox Push.tav"));
    root.getChildFile ("Factory/Vox Push.tav").deleteFile();

    ASSERT_TRUE (synchronise());
    expectShippedSetInPlace (root);
}

// Only marker lines that name a plain path inside Factory may lead to a deletion. The marker here
// also lists user files, dot segments, an absolute path, backslashes and a folder, and none of the
// survivors may be touched.
TEST_F (FactoryPresetSyncing, WithdrawnFactoryFilesGoAndUserFilesSurviveWhateverTheMarkerSays)
{
    const char* survivors[] { "User/Mine.tav", "Default.tav", "x.tav", "Factory/Keep/Folder.tav/inner.tav" };
    for (const auto* path : survivors)
        writeBytes (root.getChildFile (path), "mine");

    writeBytes (root.getChildFile ("Factory/Old.tav"), "withdrawn");
    // CRLF and LF lines are mixed and the list ends with an empty line, so the reader must accept
    // both endings and blank lines.
    writeBytes (marker, "Factory/Old.tav\r\nUser/Mine.tav\r\n./User/Mine.tav\n../x.tav\nDefault.tav\n"
                        "Factory/../User/Mine.tav\n" + root.getChildFile ("User/Mine.tav").getFullPathName().toStdString()
                        + "\nFactory\\..\\User\\Mine.tav\nFactory/./../x.tav\nFactory/Keep/Folder.tav\n\n");

    ASSERT_TRUE (synchronise());

    EXPECT_FALSE (root.getChildFile ("Factory/Old.tav").exists());
    for (const auto* path : survivors)
        EXPECT_EQ (readBytes (root.getChildFile (path)), "mine") << path;

    expectShippedSetInPlace (root);
}

// With no marker there is no record of earlier installs, so an unknown file inside Factory stays.
// The marker is then written from the current set.
TEST_F (FactoryPresetSyncing, AMissingMarkerDeletesNothingAndIsWritten)
{
    writeBytes (root.getChildFile ("Factory/Old.tav"), "kept");
    ASSERT_TRUE (synchronise());
    EXPECT_TRUE (root.getChildFile ("Factory/Old.tav").existsAsFile());
    expectShippedSetInPlace (root);
}

// A folder where a factory file should be cannot be replaced: nothing is deleted, the marker keeps
// the old list, and the next synchronisation after the obstacle is gone finishes the job.
TEST_F (FactoryPresetSyncing, AFailedWriteDeletesNothingAndKeepsTheMarker)
{
    // Old.tav is listed in the marker, so only the failed write keeps it from being deleted.
    writeBytes (root.getChildFile ("Factory/Old.tav"), "withdrawn");
    writeBytes (marker, "Factory/Old.tav\n");
    const auto obstacle = root.getChildFile ("Factory/Drum Parallel.tav");
    // Writing a child into the target path turns it into a non-empty folder that the installer
    // cannot replace.
    writeBytes (obstacle.getChildFile ("inside.txt"), "x");

    EXPECT_FALSE (synchronise());
    EXPECT_TRUE (root.getChildFile ("Factory/Old.tav").existsAsFile());
    // The marker still lists only Old.tav, so the next successful run still knows to remove it.
    EXPECT_EQ (readBytes (marker), "Factory/Old.tav\n");
    EXPECT_TRUE (obstacle.getChildFile ("inside.txt").existsAsFile());

    obstacle.deleteRecursively();
    EXPECT_TRUE (synchronise());
    EXPECT_FALSE (root.getChildFile ("Factory/Old.tav").exists());
    expectShippedSetInPlace (root);
}

// A folder, a FIFO or a device in a factory preset's place is refused as every instance starts,
// before a temporary file is made beside it (JUCE's replace would retry a folder for half a second,
// and take the place of the others): nothing is written, and the file comes back once it is gone.
TEST_F (FactoryPresetSyncing, AFactoryFileThatIsNoRegularFileIsRefusedBeforeAnythingIsWritten)
{
    using namespace SpecialFiles;
    ASSERT_TRUE (synchronise());
    const auto target = root.getChildFile ("Factory/Drum Parallel.tav");
    const auto mine = root.getChildFile ("User/Mine.tav");
    writeBytes (mine, "mine");

    // Each kind from SpecialFiles is tried in turn in the same target slot. The watches on the
    // Factory, root and User folders must report no write at all.
    for (const auto kind : allKinds)
    {
        ASSERT_TRUE (makeSpecialFile (target, kind)) << nameOf (kind);
        const FolderWriteWatch factoryFolder (target.getParentDirectory()), rootFolder (root), userFolder (mine.getParentDirectory());
        ASSERT_TRUE (factoryFolder.isWatching() && rootFolder.isWatching() && userFolder.isWatching());

        EXPECT_FALSE (synchronise()) << nameOf (kind);
        // installFactoryPreset, even with overwrite set, must refuse the same target when called
        // directly.
        EXPECT_FALSE (FactoryPresetSync::installFactoryPreset ("Drum Parallel.tav", target, true)) << nameOf (kind);
        EXPECT_TRUE (isStillThere (target, kind)) << nameOf (kind);
        EXPECT_FALSE (factoryFolder.wasWritten() || rootFolder.wasWritten() || userFolder.wasWritten()) << nameOf (kind);
        EXPECT_EQ (readBytes (marker), markerText) << nameOf (kind);
        EXPECT_EQ (readBytes (mine), "mine") << nameOf (kind);
    }

    // After the loop only the last kind made is still there. Once it is removed, the next run
    // restores the file.
    ASSERT_TRUE (target.deleteFile());
    EXPECT_TRUE (synchronise());
    expectShippedSetInPlace (root);
}

// Skipped for root, whose writes ignore the read-only bit. Otherwise the edited file must keep its
// content and the run must report failure.
TEST_F (FactoryPresetSyncing, AReadOnlyFactoryFileIsLeftAndFailsTheSynchronisation)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root may write anywhere";

    ASSERT_TRUE (synchronise());
    const auto drumParallel = root.getChildFile ("Factory/Drum Parallel.tav");
    writeBytes (drumParallel, "edited");
    drumParallel.setReadOnly (true);

    EXPECT_FALSE (synchronise());
    EXPECT_EQ (readBytes (drumParallel), "edited");
}

// Three stages: the root is an ordinary file, then the marker path is a folder, then both
// obstacles are gone and the run succeeds.
TEST_F (FactoryPresetSyncing, AnUnusableRootOrMarkerFailsTheSynchronisation)
{
    // The root file's content is checked afterwards, so the run must neither delete nor overwrite
    // it.
    writeBytes (root, "a file, not a folder");
    EXPECT_FALSE (synchronise());
    EXPECT_EQ (readBytes (root), "a file, not a folder");

    root.deleteFile();
    writeBytes (marker.getChildFile ("inside.txt"), "x");
    EXPECT_FALSE (synchronise());

    marker.deleteRecursively();
    EXPECT_TRUE (synchronise());
}

TEST_F (FactoryPresetSyncing, AFullDiskLeavesEveryFileAsItWas)
{
    ASSERT_TRUE (synchronise());
    const auto defaultFile = root.getChildFile ("Factory/Default.tav");
    const auto drumParallel = root.getChildFile ("Factory/Drum Parallel.tav");
    writeBytes (drumParallel, "edited");

    {
        // A 16-byte file size limit makes larger writes fail. It is scoped to this block, so it
        // ends before the files are read back.
        const FileSizeLimit fullDisk (16);
        EXPECT_FALSE (FactoryPresetSync::installFactoryPreset ("Default.tav", defaultFile, true));
        EXPECT_FALSE (synchronise());
    }

    EXPECT_EQ (readBytes (defaultFile), shippedBytes ("Default.tav"));
    EXPECT_EQ (readBytes (drumParallel), "edited");
    EXPECT_EQ (readBytes (marker), markerText);
    // Eleven files in Factory means no partly written temporary file was left beside the presets.
    EXPECT_EQ (root.getChildFile ("Factory").getNumberOfChildFiles (juce::File::findFiles), 11);   // no temporary left
}

// With overwrite false, an existing file is left alone and the call still succeeds; with true, the
// file is replaced. An unknown name fails and creates nothing, not even the target.
TEST (FactoryPresetInstall, InstallFindsDataByResourceNameAndKeepsExistingFilesUnlessAsked)
{
    TemporaryFolder folder;
    const auto target = folder / "Factory/Large Kick.tav";

    ASSERT_TRUE (FactoryPresetSync::installFactoryPreset ("Large Kick.tav", target, false));
    EXPECT_EQ (readBytes (target), shippedBytes ("Large Kick.tav"));

    writeBytes (target, "changed");
    EXPECT_TRUE (FactoryPresetSync::installFactoryPreset ("Large Kick.tav", target, false));
    EXPECT_EQ (readBytes (target), "changed");
    EXPECT_TRUE (FactoryPresetSync::installFactoryPreset ("Large Kick.tav", target, true));
    EXPECT_EQ (readBytes (target), shippedBytes ("Large Kick.tav"));

    EXPECT_FALSE (FactoryPresetSync::installFactoryPreset ("Unknown.tav", folder / "Factory/Unknown.tav", true));
    EXPECT_FALSE ((folder / "Factory/Unknown.tav").exists());
}
