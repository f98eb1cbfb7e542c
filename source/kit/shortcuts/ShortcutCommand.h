#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

// The editor commands that single keys run; the key listener passes them to the editor's
// handleCommandMessage. 0xC5A6 to 0xC5A9 are unused.
enum class ShortcutCommand : int
{
    toggleAdvancedPanel = 0xC5A1,   // i
    switchSlot          = 0xC5A2,   // a
    toggleBypass        = 0xC5A3,   // b
    copySlot            = 0xC5A4,   // c
    toggleVintageMode   = 0xC5A5,   // m
    togglePresetBrowser = 0xC5AA,   // p
    nextPreset          = 0xC5AB,   // Shift + right arrow
    previousPreset      = 0xC5AC    // Shift + left arrow
};

// Letters count whatever modifier keys are held; the arrows only with Shift.
std::optional<ShortcutCommand> shortcutCommandForKey (const juce::KeyPress& key) noexcept;
