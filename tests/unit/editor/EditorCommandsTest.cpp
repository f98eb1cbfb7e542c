/*
 * Checks that runShortcutCommand runs exactly one action for each of eight command ids and returns
 * true, while other ids, or actions left empty, run nothing and return false.
 */
#include "editor/commands/EditorCommands.h"

#include <gtest/gtest.h>

TEST (EditorCommands, EachCommandRunsExactlyItsOwnAction)
{
    std::string ran;
    // record makes an action that appends its name, so ran shows which actions ran and how many
    // times.
    const auto record = [&ran] (const char* name) { return [&ran, name] { ran += name; }; };

    const EditorCommandActions actions { record ("advanced "), record ("switch "), record ("bypass "),
                                         record ("copy "), record ("vintage "), record ("browser "),
                                         record ("next "), record ("previous ") };

    const struct { int id; const char* action; } table[] {
        { 0xC5A1, "advanced " }, { 0xC5A2, "switch " }, { 0xC5A3, "bypass " }, { 0xC5A4, "copy " },
        { 0xC5A5, "vintage " }, { 0xC5AA, "browser " }, { 0xC5AB, "next " }, { 0xC5AC, "previous " },
    };

    for (const auto& entry : table)
    {
        ran.clear();
        EXPECT_TRUE (runShortcutCommand (entry.id, actions));
        EXPECT_EQ (ran, entry.action) << std::hex << entry.id;
    }

    ran.clear();
    for (int unused : { 0xC5A6, 0xC5A7, 0xC5A8, 0xC5A9, 0xC5A0, 0xC5AD, 0, -1 })
        EXPECT_FALSE (runShortcutCommand (unused, actions)) << std::hex << unused;
    EXPECT_TRUE (ran.empty());

    // A default EditorCommandActions holds no actions, so even a known id reports false.
    EXPECT_FALSE (runShortcutCommand (0xC5A3, EditorCommandActions {}));
}
