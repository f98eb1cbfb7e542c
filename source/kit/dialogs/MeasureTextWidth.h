#pragma once

#include <juce_graphics/juce_graphics.h>

namespace TavDialog
{
/** Width in pixels of the text laid out on one line in the font, white space not counted,
    rounded up. */
int measureTextWidth (const juce::String& text, const juce::Font& font);
} // namespace TavDialog
