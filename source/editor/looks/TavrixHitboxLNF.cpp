/*
 * Draws only a rounded dark highlight behind a button. Its strength comes from the button's own
 * eased level when the button is a HoverLevelSource, or is simply on or off from the hover and
 * press flags otherwise.
 */
#include "TavrixHitboxLNF.h"

#include "HoverLevelSource.h"

void TavrixHitboxLNF::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                            bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    float level = 0.0f;

    if (const auto* eased = dynamic_cast<const HoverLevelSource*> (&button))
        level = eased->getHoverLevel() > 0.001f ? eased->getHoverLevel() : 0.0f;
    else if (shouldDrawButtonAsHighlighted || shouldDrawButtonAsDown)
        level = 1.0f;

    if (level <= 0.0f)
        return;

    // The passed background colour is not used. The alpha is the level times 0.8, so a full
    // highlight draws at 0.8 opacity.
    g.setColour (juce::Colour (highlightColour).withAlpha (level * maxHighlightAlpha));
    g.fillRoundedRectangle (0.0f, 0.0f, (float) button.getWidth(), (float) button.getHeight(), cornerSize);
}
