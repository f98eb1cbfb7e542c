#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <functional>

namespace TavDialog
{
// Turns the shortcut keys into ShortcutCommand values and hands them straight to the editor's
// handleCommandMessage. Keys pass on (to the host) while the editor takes typed text, while
// shortcuts are switched off, and when they are no command.
class InfoKeyListener final : public juce::KeyListener
{
public:
    // The flag word belongs to the processor, which outlives the editor that owns this listener.
    InfoKeyListener (juce::Component& editor, const std::atomic<int>& shortcutFlagWord,
                     std::function<bool()> isTextEntryActive);

    bool keyPressed (const juce::KeyPress& key, juce::Component* originatingComponent) override;

private:
    juce::Component::SafePointer<juce::Component> editor;
    const std::atomic<int>& flagWord;
    std::function<bool()> textEntryActive;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InfoKeyListener)
};
} // namespace TavDialog
