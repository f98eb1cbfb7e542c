/*
 * Makes the editor's fill colour when no background image is available, by darkening the window
 * colour.
 */
#include "EditorBackground.h"

juce::Colour fallbackBackgroundColour (juce::Colour windowBackground) noexcept
{
    // Each byte is multiplied and truncated, so 200 becomes 111 (from 111.1) and 255 becomes 141;
    // alpha passes through unchanged.
    const auto darken = [] (juce::uint8 byte) { return (juce::uint8) ((float) byte * 0.5555556f); };
    return juce::Colour (darken (windowBackground.getRed()), darken (windowBackground.getGreen()),
                         darken (windowBackground.getBlue()), windowBackground.getAlpha());
}
