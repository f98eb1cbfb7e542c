/*
 * Tests the preset path and name helpers normalisePresetId, isPlainFactoryPath and
 * sanitisePresetName with tables of inputs and expected results.
 */
#include "processor/presets/PresetKeys.h"

#include <gtest/gtest.h>

TEST (PresetKeys, NormaliseTrimsSeparatorsAndExtension)
{
    // Backslashes become slashes, repeated and leading slashes collapse, surrounding spaces go,
    // and the .tav extension is dropped in any letter case. ".tav" alone becomes empty.
    const std::pair<const char*, const char*> cases[] {
        { " User\\My Preset.TAV ", "User/My Preset" },
        { "/Factory//Default.tav", "Factory/Default" },
        { ".tav", "" },
        { "//a///b", "a/b" },
        { "Default", "Default" },
    };

    for (const auto& [text, expected] : cases)
        EXPECT_EQ (normalisePresetId (text), expected) << text;
}

TEST (PresetKeys, OnlyPlainPathsInsideFactoryAreFactoryPaths)
{
    // Only a relative path that starts with the exact, case-sensitive "Factory/" segment and names
    // something below it counts. Dot segments, empty segments, backslashes, drive letters and a
    // trailing slash all fail.
    const std::pair<const char*, bool> cases[] {
        { "Factory/Default.tav", true },
        { "Factory/Sub/Old.tav", true },
        { "User/Mine.tav", false },
        { "./User/Mine.tav", false },
        { "Factory/../User/Mine.tav", false },
        { "Factory/./Old.tav", false },
        { "Factory//Old.tav", false },
        { "/Factory/Old.tav", false },
        { "Factory\\Old.tav", false },
        { "C:/Factory/Old.tav", false },
        { "factory/Old.tav", false },
        { "Default.tav", false },
        { "Factory/", false },
        { "", false },
    };

    for (const auto& [path, expected] : cases)
        EXPECT_EQ (isPlainFactoryPath (path), expected) << path;
}

TEST (PresetKeys, SanitiseCleansTypedNames)
{
    // Separators, colons and tabs become spaces, and runs of spaces collapse. Trailing dots and
    // the extension go. Long names are cut to 64 characters and then trimmed: 63 a's plus " bcdef"
    // cut to 64 ends in a space, so it returns as the 63 a's.
    const std::pair<juce::String, juce::String> cases[] {
        { " My Preset.tav ", "My Preset" },
        { "a/b:c", "a b c" },
        { "x   y", "x y" },
        { "name...", "name" },
        { "tab\there", "tab here" },
        { "..\\..\\etc", ".. .. etc" },
        { "COM0", "COM0" },
        { "COM10", "COM10" },
        { "CONSOLE", "CONSOLE" },
        { "con preset", "con preset" },
        { juce::String::repeatedString ("a", 63) + " bcdef", juce::String::repeatedString ("a", 63) },
        { juce::String::repeatedString ("b", 70), juce::String::repeatedString ("b", 64) },
        { juce::String::repeatedString ("c", 62) + "..xyz", juce::String::repeatedString ("c", 62) },
    };

    for (const auto& [typed, expected] : cases)
    {
        // Pre-set to "stale" to show that a success clears the error string.
        juce::String error = "stale";
        EXPECT_EQ (sanitisePresetName (typed, error), expected) << typed;
        EXPECT_TRUE (error.isEmpty()) << typed;
    }
}

TEST (PresetKeys, SanitiseRefusesEmptyDotsAndDeviceNames)
{
    // Refused inputs: names that are empty after trimming, reserved device names in any case even
    // with an extension, and names made only of separators or wildcards.
    for (const char* typed : { "...", "  ", "", ".tav", "con", "Con.backup", "LPT1", "com9", "nul.tav", "/", "?*" })
    {
        juce::String error;
        EXPECT_TRUE (sanitisePresetName (typed, error).isEmpty()) << typed;
        EXPECT_EQ (error, "Preset name is invalid.") << typed;
    }
}

TEST (PresetKeys, SanitiseCountsCharactersNotBytes)
{
    // 70 copies of a character that takes two bytes in UTF-8. The result is 64 characters long,
    // not 32 as a byte limit would give.
    const auto wide = juce::String::repeatedString (juce::String::fromUTF8 ("\xc3\xa9"), 70);
    juce::String error;
    EXPECT_EQ (sanitisePresetName (wide, error).length(), 64);
}
