#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The key that shows and hides the developer panel: g or G, whatever modifiers are held.
bool isDevPanelKey (const juce::KeyPress& key) noexcept;
