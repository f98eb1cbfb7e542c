/*
 * Tests the save flow's helpers apart from the editor: the proposed name, the dialog text for each
 * result code, the overwrite question, and the check of a typed name against a fixture folder. The
 * folder tests then pass a check to savePresetAs and look at the key it fills in and the files it
 * leaves behind.
 */
#include "PresetFolderFixture.h"
#include "editor/presets/PresetSaveFlow.h"

TEST (PresetSaveFlow, DefaultNameFollowsTheSelectedPreset)
{
    // "Factory/Default", in any case and with any padding, proposes "My Preset"; any other key
    // proposes its last name, and a key without a folder is used whole.
    const std::pair<const char*, const char*> cases[] = {
        { "Factory/Vintage Vox", "Vintage Vox" }, { "Factory/Default", "My Preset" }, { " factory/default ", "My Preset" },
        { "", "My Preset" },                      { "Mine", "Mine" },                  { "User/Sub/Mine", "Mine" },
    };

    for (const auto& [key, name] : cases)
        EXPECT_EQ (defaultSaveName (key), name) << key;
}

TEST (PresetSaveFlow, EveryFailureCodeHasItsDialog)
{
    EXPECT_FALSE (dialogForSaveResult ({ PresetSaveResult::saved, {} }).has_value());

    // Codes 3 to 6 share the preset-not-saved text; code 7 has its own title but the same message.
    const std::pair<int, PresetDialogText> cases[] = {
        { 1, { "Invalid Name", "This preset name can't be used. Please choose another name.", "OK", "" } },
        { 2, { "Preset not saved", "We couldn't save your preset. Please try again.", "OK", "" } },
        { 3, PresetDialogs::presetNotSaved() }, { 4, PresetDialogs::presetNotSaved() },
        { 5, PresetDialogs::presetNotSaved() }, { 6, PresetDialogs::presetNotSaved() },
        { 7, { "Save Failed", "We couldn't save your preset. Please try again.", "OK", "" } },
    };

    for (const auto& [code, dialog] : cases)
    {
        // The result's diagnostic text never reaches the dialog: each code maps to its text
        // whatever message it carries.
        const auto shown = dialogForSaveResult ({ code, "diagnostic" });
        ASSERT_TRUE (shown.has_value()) << code;
        EXPECT_EQ (*shown, dialog) << code;
    }
}

TEST (PresetSaveFlow, OverwriteQuestionQuotesTheName)
{
    const PresetDialogText expected { "Overwrite Preset", "\"My Preset\" already exists. Overwrite it?", "OVERWRITE",
                                      "CANCEL" };
    EXPECT_EQ (PresetDialogs::overwrite ("My Preset"), expected);
}

using SavingPresets = PresetFolderFixture;

TEST_F (SavingPresets, TypedNamesAreCheckedBeforeSaving)
{
    // The existing "Mine" is what makes a typed name ask to overwrite.
    addPreset ("User/Mine.tav");
    using Outcome = SaveNameCheck::Outcome;

    struct Case { const char* typed; Outcome outcome; const char* name; };
    // The check trims the name, drops a typed ".tav", turns '/' into a space, and matches an
    // existing file ignoring case while reporting the existing spelling. "con" is refused, and
    // "Default" is saved because a user name does not clash with the factory one.
    const Case cases[] = {
        { "", Outcome::invalidName, "" },
        { "   ", Outcome::invalidName, "" },
        { "???", Outcome::invalidName, "" },
        { "a..b", Outcome::invalidName, "" },
        { "con", Outcome::invalidName, "" },
        { "A/B", Outcome::save, "A B" },
        { " New One.tav ", Outcome::save, "New One" },
        { "Mine", Outcome::askToOverwrite, "Mine" },
        { "mine", Outcome::askToOverwrite, "Mine" },
        { "Default", Outcome::save, "Default" },
    };

    for (const auto& c : cases)
    {
        const auto check = checkSaveName (library, c.typed);
        EXPECT_EQ (check.outcome, c.outcome) << c.typed;
        EXPECT_EQ (check.name, c.name) << c.typed;
    }
}

TEST_F (SavingPresets, ASlashBecomesASpace)
{
    juce::String key;
    const auto result = savePresetAs (library, checkSaveName (library, "A/B"), key);

    EXPECT_TRUE (result.wasSaved()) << result.message;
    EXPECT_EQ (key, "User/A B");
    EXPECT_TRUE (root.getChildFile ("User/A B.tav").existsAsFile());
}

TEST_F (SavingPresets, OverwritingANameThatDiffersInCaseReplacesThatFile)
{
    const auto existing = addPreset ("User/My Preset.tav");
    const auto before = readBytes (existing);

    const auto check = checkSaveName (library, "my preset");
    ASSERT_EQ (check.outcome, SaveNameCheck::Outcome::askToOverwrite);
    EXPECT_EQ (check.existingFile, existing);
    EXPECT_EQ (PresetDialogs::overwrite (check.name).message, "\"My Preset\" already exists. Overwrite it?");
    // The check only reads; comparing the bytes shows that nothing is written before the user
    // answers.
    EXPECT_EQ (readBytes (existing), before) << "asking writes nothing";

    juce::String key;
    ASSERT_TRUE (savePresetAs (library, check, key).wasSaved());
    EXPECT_EQ (key, "User/My Preset");
    EXPECT_NE (readBytes (existing), before);
    // A single file left shows that the existing file was replaced in place, not saved again under
    // the typed spelling.
    EXPECT_EQ (library.getUserFolder().getNumberOfChildFiles (juce::File::findFiles), 1);
}

TEST_F (SavingPresets, OverwritingAnUpperCaseExtensionLeavesOneFile)
{
    addPreset ("User/Mine.TAV");

    juce::String key;
    ASSERT_TRUE (savePresetAs (library, checkSaveName (library, "MINE"), key).wasSaved());

    EXPECT_EQ (key, "User/Mine");
    EXPECT_TRUE (root.getChildFile ("User/Mine.tav").existsAsFile());
    // Saving over "Mine.TAV" writes the lower-case extension and removes the old file, so the
    // folder ends with one file.
    EXPECT_FALSE (root.getChildFile ("User/Mine.TAV").exists());
    EXPECT_EQ (library.getUserFolder().getNumberOfChildFiles (juce::File::findFiles), 1);
}

TEST_F (SavingPresets, AnUnusableUserFolderSavesNothing)
{
    // A regular file where the folder should be fails even for root, unlike missing permissions.
    const auto userFolder = library.getUserFolder();
    ASSERT_TRUE (userFolder.deleteRecursively());
    writeBytes (userFolder, "not a folder");

    const auto check = checkSaveName (library, "Mine");
    ASSERT_EQ (check.outcome, SaveNameCheck::Outcome::save);

    juce::String key;
    const auto result = savePresetAs (library, check, key);

    EXPECT_FALSE (result.wasSaved());
    // On failure the out key stays empty and the file standing in the folder's place keeps its
    // text.
    EXPECT_TRUE (key.isEmpty());
    EXPECT_EQ (dialogForSaveResult (result), PresetDialogs::presetNotSaved());
    EXPECT_EQ (readBytes (userFolder), "not a folder");
}
