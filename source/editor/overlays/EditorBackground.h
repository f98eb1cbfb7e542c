#pragma once

#include <juce_graphics/juce_graphics.h>

// The editor's fill when its background image is missing: the window colour darkened to 5/9,
// each colour byte truncated, alpha kept.
juce::Colour fallbackBackgroundColour (juce::Colour windowBackground) noexcept;
