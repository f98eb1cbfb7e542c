#pragma once

#include "kit/shortcuts/ShortcutCommand.h"

#include <functional>

// What each keyboard command does in the editor; the editor fills in the actions.
struct EditorCommandActions
{
    std::function<void()> toggleAdvancedPanel;   // as a click on "+"
    std::function<void()> switchSlot;            // to the other A/B slot
    std::function<void()> toggleBypass;
    std::function<void()> copySlot;              // the active slot into the other one
    std::function<void()> toggleVintageMode;
    std::function<void()> togglePresetBrowser;
    std::function<void()> nextPreset;            // as a click on ">"
    std::function<void()> previousPreset;        // as a click on "<"
};

// Runs the action of a ShortcutCommand value; any other value does nothing and returns false.
bool runShortcutCommand (int commandId, const EditorCommandActions& actions);
