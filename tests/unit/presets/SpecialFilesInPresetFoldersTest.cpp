/*
 * Puts files that are not regular files, as SpecialFiles makes them, where the preset library
 * expects a preset or its factory marker. It checks that loading and library creation come back at
 * once, change no parameter state and leave the special file in place. The fixture holds a
 * processor and a library over a temporary root. One test builds another library inside it to run
 * creation again.
 */
#include "PresetTestSupport.h"
#include "SpecialFiles.h"
#include "processor/KorvaAudioProcessor.h"
#include "processor/presets/FactoryPresetSync.h"

#include <gtest/gtest.h>

namespace SpecialFilesInPresetFoldersTest
{
namespace
{
struct SpecialFilesInPresetFolders : ::testing::Test
{
    juce::String stateText() { return processor.parameters.copyState().toXmlString(); }

    TemporaryFolder folder;
    juce::File root = folder / "Presets";
    KorvaAudioProcessor processor;
    // Declared after processor and root, which it is built from.
    PresetLibrary library { processor.parameters, "KORVA", root };
};
} // namespace
} // namespace SpecialFilesInPresetFoldersTest

using SpecialFilesInPresetFoldersTest::SpecialFilesInPresetFolders;

// The bare name prefers the user preset, which reaches the same reader.
TEST_F (SpecialFilesInPresetFolders, APresetIsRefusedAtOnceAndNothingChanges)
{
    using namespace SpecialFiles;

    struct Case { const char* file; const char* key; };
    // The first key names its file directly; the bare key reaches User/Special.tav by the
    // user-first rule.
    const Case cases[] { { "Other/Special.tav", "Other/Special" }, { "User/Special.tav", "Special" } };

    // Mix is moved off its default first, so a load that reset parameters would change the
    // compared state.
    processor.parameters.getParameter ("Mix")->setValueNotifyingHost (0.25f);
    const auto before = stateText();

    for (const auto kind : blockingKinds)
    {
        for (const auto& c : cases)
        {
            const auto special = root.getChildFile (c.file);
            ASSERT_TRUE (makeSpecialFile (special, kind));
            // The special file must resolve like a preset, so the load below really reaches it.
            ASSERT_EQ (library.resolvePresetFile (c.key), special);

            auto loaded = true;
            EXPECT_TRUE (returnsAtOnce ([&] { loaded = library.loadPresetFile (library.resolvePresetFile (c.key)); }, special))
                << c.key << " as " << nameOf (kind);
            EXPECT_FALSE (loaded) << c.key << " as " << nameOf (kind);
            EXPECT_EQ (stateText(), before) << c.key << " as " << nameOf (kind);
            EXPECT_TRUE (isStillThere (special, kind)) << c.key << " as " << nameOf (kind);
            // Removed so the next kind can be made at the same path.
            special.deleteFile();
        }
    }
}

// The marker is read as every instance is created. One that cannot be read names no withdrawn
// preset, so nothing is removed; like any file that is not a regular one, it is not replaced, and
// the synchronisation reports that it failed.
TEST_F (SpecialFilesInPresetFolders, AMarkerThatCannotBeReadRemovesNothingAndCreationReturnsAtOnce)
{
    using namespace SpecialFiles;

    const auto marker = root.getChildFile (FactoryPresetSync::markerFileName);
    const auto mine = root.getChildFile ("User/Mine.tav");
    const auto older = root.getChildFile ("Factory/Older Preset.tav");
    const auto mineText = presetText ("", param ("Mix", "0.5"));
    const auto olderText = presetText ("", param ("Mix", "0.75"));

    for (const auto kind : blockingKinds)
    {
        ASSERT_TRUE (writeBytes (mine, mineText));
        ASSERT_TRUE (writeBytes (older, olderText));
        ASSERT_TRUE (makeSpecialFile (marker, kind));

        // Building another library on the same root runs the factory synchronisation again, which
        // must not wait on the marker.
        EXPECT_TRUE (returnsAtOnce ([this] { const PresetLibrary another (processor.parameters, "KORVA", root); }, marker))
            << nameOf (kind);
        EXPECT_TRUE (factoryPresetSyncFailed.load()) << nameOf (kind);
        EXPECT_EQ (readBytes (mine), mineText) << nameOf (kind);
        EXPECT_EQ (readBytes (older), olderText) << nameOf (kind);
        // The factory presets are still in place after the failed synchronisation.
        EXPECT_TRUE (library.resolvePresetFile ("Factory/Default").existsAsFile()) << nameOf (kind);
        EXPECT_TRUE (isStillThere (marker, kind)) << nameOf (kind);
    }
}
