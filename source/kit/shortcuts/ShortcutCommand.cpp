/*
 * Maps a key to a shortcut command. Letters match by their text character in either case, whatever
 * modifiers are held. Left and right arrows match only with Shift. Anything else gives nullopt.
 */
#include "ShortcutCommand.h"

std::optional<ShortcutCommand> shortcutCommandForKey (const juce::KeyPress& key) noexcept
{
    switch (key.getTextCharacter())
    {
        case 'i': case 'I': return ShortcutCommand::toggleAdvancedPanel;
        case 'a': case 'A': return ShortcutCommand::switchSlot;
        case 'b': case 'B': return ShortcutCommand::toggleBypass;
        case 'c': case 'C': return ShortcutCommand::copySlot;
        case 'm': case 'M': return ShortcutCommand::toggleVintageMode;
        case 'p': case 'P': return ShortcutCommand::togglePresetBrowser;
        default:  break;
    }

    // Plain arrow keys give no command, so they reach other listeners.
    if (! key.getModifiers().isShiftDown())
        return std::nullopt;

    if (key.getKeyCode() == juce::KeyPress::rightKey)
        return ShortcutCommand::nextPreset;

    if (key.getKeyCode() == juce::KeyPress::leftKey)
        return ShortcutCommand::previousPreset;

    return std::nullopt;
}
