#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace TavDialog
{
/** The text field of a dialog: Return goes to onReturnPressed when it is set, else JUCE's usual
    Return command message is posted. */
class TavDialogTextEditor : public juce::TextEditor
{
public:
    TavDialogTextEditor() = default;

    void returnPressed() override;

    std::function<void()> onReturnPressed;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TavDialogTextEditor)
};
} // namespace TavDialog
