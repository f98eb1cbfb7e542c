/*
 * Sends Return to onReturnPressed when it is set, else to JUCE's default handling.
 */
#include "kit/dialogs/TavDialogTextEditor.h"

namespace TavDialog
{
void TavDialogTextEditor::returnPressed()
{
    if (onReturnPressed)
        onReturnPressed();
    else
        juce::TextEditor::returnPressed();
}
} // namespace TavDialog
