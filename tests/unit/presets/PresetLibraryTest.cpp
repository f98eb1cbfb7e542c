/*
 * Checks how a preset library maps text keys to .tav files under its root folder, and how it lists
 * the presets found there. Each test builds a library over a fresh temporary folder and the
 * processor's parameters. It then checks resolvePresetFile, which returns an empty juce::File for
 * any key it refuses, and listPresets, whose keys must each resolve back to an existing file. The
 * library that the processor creates for itself is checked separately for its folder layout.
 */
#include "PresetTestSupport.h"
#include "processor/KorvaAudioProcessor.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace
{
struct PresetLibraryFolders : ::testing::Test
{
    // Built on demand, so each test gets a library over root once all of the fixture's members
    // exist.
    PresetLibrary makeLibrary() { return { processor.parameters, "KORVA", root }; }

    // Declared before root, which is initialised from it; member order sets construction order.
    TemporaryFolder folder;
    juce::File root = folder / "Presets";
    KorvaAudioProcessor processor;
};
} // namespace

TEST_F (PresetLibraryFolders, ProcessorUsesTheApplicationDataFolder)
{
    const auto expected = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
                              .getChildFile ("Tavrix/KORVA/Presets");
    // The processor builds its own library when it is constructed, and that library is expected to
    // have created the factory and user folders already.
    auto* library = processor.getPresetLibrary();

    EXPECT_EQ (library->getRootFolder(), expected);
    EXPECT_TRUE (library->getFactoryFolder().isDirectory());
    EXPECT_TRUE (library->getUserFolder().isDirectory());
    // The application data folder must lie under HOME, which the test run points at a temporary
    // location, so no real user folder is touched.
    EXPECT_TRUE (expected.isAChildOf (juce::File (juce::SystemStats::getEnvironmentVariable ("HOME", {}))));
}

TEST_F (PresetLibraryFolders, KeysResolveInsideTheRootOnly)
{
    const auto library = makeLibrary();

    EXPECT_EQ (library.resolvePresetFile ("Factory/Default"), root.getChildFile ("Factory/Default.tav"));
    // Surrounding spaces are trimmed, backslashes are read as slashes and an upper-case extension
    // is taken as .tav, so this key names the same file as the one above.
    EXPECT_EQ (library.resolvePresetFile (" Factory\\Default.TAV "), root.getChildFile ("Factory/Default.tav"));
    // A leading slash does not leave the root: the key is read relative to it.
    EXPECT_EQ (library.resolvePresetFile ("/etc/passwd"), root.getChildFile ("etc/passwd.tav"));
    EXPECT_EQ (library.resolvePresetFile ("./User/x"), root.getChildFile ("User/x.tav"));

    // Each of these gives an empty File: a folder with no name, any ".." step or bare "..", a
    // drive letter, an empty key, or an extension with no name.
    for (const char* refused : { "Factory/", "User/../x", "a..b", "C:/x", "", ".tav", "..", "../../outside",
                                 "User\\..\\..\\x" })
        EXPECT_EQ (library.resolvePresetFile (refused), juce::File()) << refused;

    // A hand-named file's character that a saved host state could not carry; tab it can.
    for (const auto c : charactersXmlRefuses)
        EXPECT_EQ (library.resolvePresetFile (juce::String ("User/Odd") + c + "Name"), juce::File()) << (int) c;

    // Tab and the ends of each XML 1.0 range stay in the file name unchanged.
    for (const auto c : charactersXmlCarries)
    {
        const auto key = juce::String ("User/Odd") + c + "Name";
        EXPECT_EQ (library.resolvePresetFile (key), root.getChildFile (key + ".tav")) << (int) c;
    }

    // The key with a control byte inside a multi-byte sequence is refused as a whole.
    EXPECT_EQ (library.resolvePresetFile (keyWithBrokenSequence()), juce::File());
}

// Listed is what loads: a file whose key the loader refuses is left out of the list.
TEST_F (PresetLibraryFolders, ListingLeavesOutFilesWhoseKeyTheLoaderRefuses)
{
    const auto library = makeLibrary();
    // resolvePresetFile refuses a colon and a double dot, so files named with them must not be
    // listed.
    juce::StringArray refused { "User/Colon:Name", "User/Dots..Name", keyWithBrokenSequence() };
    juce::StringArray carried { "User/Plain Name" };

    for (const auto c : charactersXmlRefuses)
        refused.add (juce::String ("User/Odd") + c + "Name");

    for (const auto c : charactersXmlCarries)
        carried.add (juce::String ("User/Odd") + c + "Name");

    // Every file gets a valid preset body, so a key can be missing from the list only because of
    // its name.
    for (const auto& keys : { refused, carried })
        for (const auto& key : keys)
            ASSERT_TRUE (writeBytes (root.getChildFile (key + ".tav"), presetText ("", param ("Mix", "0.5"))));

    // Bytes ED A0 80, as "modified UTF-8" writes half of an emoji, come back from the folder as
    // the code point U+D800 with the bytes unchanged.
    const auto surrogateFile = root.getChildFile (textOfBytes ("User/Half\xed\xa0\x80" "Emoji.tav"));
    ASSERT_TRUE (writeBytes (surrogateFile, presetText ("", param ("Mix", "0.5"))));
    const auto found = root.getChildFile ("User").findChildFiles (juce::File::findFiles, false, "Half*");
    ASSERT_EQ (found.size(), 1);
    // Index 4 is the first character after "Half", and it reads as the lone surrogate.
    ASSERT_EQ (found[0].getFileName()[4], (juce::juce_wchar) 0xD800);
    ASSERT_STREQ (found[0].getFileName().toRawUTF8(), "Half\xed\xa0\x80" "Emoji.tav");
    // Taken from the folder as JUCE reads it, this key holds U+D800, one of charactersXmlRefuses.
    refused.add ("User/" + found[0].getFileNameWithoutExtension());

    const auto listed = library.listPresets();

    for (const auto& key : refused)
        EXPECT_FALSE (listed.contains (key)) << key;

    for (const auto& key : carried)
        EXPECT_TRUE (listed.contains (key)) << key;

    // The listing and the resolver must agree in both directions.
    for (const auto& key : listed)
        EXPECT_TRUE (library.resolvePresetFile (key).existsAsFile()) << key;
}

TEST_F (PresetLibraryFolders, BareNamePrefersTheUserPreset)
{
    const auto library = makeLibrary();
    // With no user file, the bare name resolves directly under the root, not to Factory/Default.
    EXPECT_EQ (library.resolvePresetFile ("Default"), root.getChildFile ("Default.tav"));

    // Once User/Default.tav exists, it takes precedence.
    writeBytes (root.getChildFile ("User/Default.tav"), "<PARAMETERS_V2/>");
    EXPECT_EQ (library.resolvePresetFile ("Default"), root.getChildFile ("User/Default.tav"));
}

TEST_F (PresetLibraryFolders, ListingFindsEveryPresetSortedIgnoringCase)
{
    const auto library = makeLibrary();
    writeBytes (root.getChildFile ("User/B.tav"), "x");
    writeBytes (root.getChildFile ("Factory/X.TAV"), "x");
    writeBytes (root.getChildFile ("Factory/a.tav"), "x");
    writeBytes (root.getChildFile ("User/Sub/.hidden.tav"), "x");
    writeBytes (root.getChildFile ("User/notes.txt"), "x");

    const auto keys = library.listPresets();
    // Case-insensitive order puts "Factory/a" first. Keys keep the subfolder path and hidden
    // names, while notes.txt and X.TAV with its upper-case extension are absent.
    const juce::StringArray expected { "Factory/a", "Factory/Default", "Factory/Drum Parallel", "Factory/Large Kick",
                                       "Factory/Overhead Heaven", "Factory/Pump That Room", "Factory/That Bass Juice",
                                       "Factory/Vintage Bass Tone", "Factory/Vintage Overheads", "Factory/Vintage Snare",
                                       "Factory/Vintage Vox", "Factory/Vox Push", "User/B",
                                       "User/Sub/.hidden" };
    EXPECT_EQ (keys, expected);
}

TEST_F (PresetLibraryFolders, ListingSurvivesASymbolicLinkLoop)
{
    const auto library = makeLibrary();
    // User/loop points back at root, so a walk that followed links would revisit the tree without
    // end.
    ASSERT_EQ (symlink (root.getFullPathName().toRawUTF8(), root.getChildFile ("User/loop").getFullPathName().toRawUTF8()), 0);

    const auto keys = library.listPresets();
    EXPECT_TRUE (keys.contains ("Factory/Default"));
    // With the 11 factory presets shown above, at most two copies of each are allowed, which shows
    // that the walk stops.
    EXPECT_LE (keys.size(), 11 * 2);
}

TEST_F (PresetLibraryFolders, WithoutARootEveryKeyIsRefused)
{
    // An empty root File makes the library refuse every key and list nothing.
    const PresetLibrary library (processor.parameters, "KORVA", juce::File());
    EXPECT_EQ (library.resolvePresetFile ("Factory/Default"), juce::File());
    EXPECT_TRUE (library.listPresets().isEmpty());
}
