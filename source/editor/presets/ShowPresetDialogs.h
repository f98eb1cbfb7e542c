#pragma once

#include "PresetDialogs.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The editor's two dialog builders over its overlay stack. A result callback receives the
// pressed button's index (1 confirm, 0 cancel or dismiss) and runs at most once, never after the
// editor is gone.

// A notice or question; an empty cancel text shows only the confirm button.
void showConfirmDialog (juce::Component& editor, const PresetDialogText& text,
                        std::function<void (int buttonIndex)> onResult);

// The preset-name prompt with its "SAVE" and "CANCEL" buttons; Return in the field saves. The
// whole initial name is selected, so typing replaces it.
void showPresetNameDialog (juce::Component& editor, const juce::String& title, const juce::String& prompt,
                           const juce::String& initialName,
                           std::function<void (int buttonIndex, const juce::String& enteredName)> onResult);
