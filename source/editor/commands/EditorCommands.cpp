/*
 * Maps a shortcut command id onto the matching member of `EditorCommandActions` and runs it. Ids
 * outside the listed `ShortcutCommand` values, and actions the editor left empty, both give false
 * without running anything.
 */
#include "EditorCommands.h"

namespace
{
// Returns the member's address, so the caller can tell an unknown id (null pointer) from an empty
// action.
const std::function<void()>* actionFor (int commandId, const EditorCommandActions& actions) noexcept
{
    switch (static_cast<ShortcutCommand> (commandId))
    {
        case ShortcutCommand::toggleAdvancedPanel:  return &actions.toggleAdvancedPanel;
        case ShortcutCommand::switchSlot:           return &actions.switchSlot;
        case ShortcutCommand::toggleBypass:         return &actions.toggleBypass;
        case ShortcutCommand::copySlot:             return &actions.copySlot;
        case ShortcutCommand::toggleVintageMode:    return &actions.toggleVintageMode;
        case ShortcutCommand::togglePresetBrowser:  return &actions.togglePresetBrowser;
        case ShortcutCommand::nextPreset:           return &actions.nextPreset;
        case ShortcutCommand::previousPreset:       return &actions.previousPreset;
        default:                                    return nullptr;
    }
}
} // namespace

bool runShortcutCommand (int commandId, const EditorCommandActions& actions)
{
    const auto* action = actionFor (commandId, actions);

    // An empty `std::function` compares equal to null; calling one would throw
    // `std::bad_function_call`.
    if (action == nullptr || *action == nullptr)
        return false;

    (*action)();
    return true;
}
