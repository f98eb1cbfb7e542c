/*
 * Decides whether keystrokes belong to a text field by walking up from the focused component
 * through its parents.
 */
#include "TextEntryActivity.h"

bool textEntryActive (const juce::Component* focused, const juce::Label& ratioLabel)
{
    for (auto* c = focused; c != nullptr; c = c->getParentComponent())
        if (dynamic_cast<const juce::TextEditor*> (c) != nullptr)
            return true;

    return ratioLabel.isBeingEdited();
}
