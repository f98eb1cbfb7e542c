/*
 * Tests presetStepTarget, which turns the active key and a step into an index in the key list.
 * Matching ignores case and padding, an absent or empty key counts as index 0, steps wrap at both
 * ends, and an empty list gives -1.
 */
#include "editor/presets/PresetStepping.h"

#include <gtest/gtest.h>

TEST (PresetStepping, StepsWrapAtBothEnds)
{
    const juce::StringArray keys { "Factory/Default", "Factory/Large Kick", "User/Mine" };

    const struct { const char* active; int step; int target; } cases[] {
        { "Factory/Default", 1, 1 }, { "Factory/Default", -1, 2 }, { "User/Mine", 1, 0 },
        { "user/mine", -1, 1 },               // found ignoring case
        { "  Factory/Large Kick ", 1, 2 },    // trimmed
        { "User/Gone", 1, 1 }, { "User/Gone", -1, 2 },   // an absent key counts as the first entry
        { "", 1, 1 }, { "", -1, 2 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (presetStepTarget (keys, c.active, c.step), c.target) << c.active << " " << c.step;
}

TEST (PresetStepping, ASingleEntryReloadsItselfAndAnEmptyListGivesNothing)
{
    EXPECT_EQ (presetStepTarget ({ "Factory/Default" }, "Factory/Default", 1), 0);
    EXPECT_EQ (presetStepTarget ({ "Factory/Default" }, "Factory/Default", -1), 0);
    EXPECT_EQ (presetStepTarget ({}, "Factory/Default", 1), -1);
}
