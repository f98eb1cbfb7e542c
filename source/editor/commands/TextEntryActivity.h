#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// True while the user types into a text field (the focused component or one of its parents is a
// text editor) or into the ratio label: single-key commands must then leave the keys alone.
bool textEntryActive (const juce::Component* focused, const juce::Label& ratioLabel);
