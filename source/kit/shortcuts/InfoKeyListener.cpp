/*
 * Runs each key through guards in order: the editor still exists, no text entry is active, and the
 * enabled bit is set in the shared flag word. Only then is the key mapped to a command and sent to
 * the editor's handleCommandMessage. Returning false passes the key on.
 */
#include "InfoKeyListener.h"

#include "ShortcutCommand.h"
#include "ShortcutFlagFile.h"

namespace TavDialog
{
InfoKeyListener::InfoKeyListener (juce::Component& editorToUse, const std::atomic<int>& shortcutFlagWord,
                                  std::function<bool()> isTextEntryActive)
    : editor (&editorToUse), flagWord (shortcutFlagWord), textEntryActive (std::move (isTextEntryActive))
{
}

bool InfoKeyListener::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    // The SafePointer turns null once the editor is deleted.
    if (editor == nullptr)
        return false;

    if (textEntryActive != nullptr && textEntryActive())
        return false;

    if ((flagWord.load() & tavUiShortcuts::enabledBit) == 0)
        return false;

    const auto command = shortcutCommandForKey (key);

    if (! command.has_value())
        return false;

    // The enum's value is the command id the editor receives.
    editor->handleCommandMessage (static_cast<int> (*command));
    return true;
}
} // namespace TavDialog
