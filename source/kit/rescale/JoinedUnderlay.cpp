/*
 * Draws a 2 px seam in one colour over the shared edge of each registered pair of components that
 * sit side by side at the same top and height. Pairs whose components are gone are skipped.
 */
#include "JoinedUnderlay.h"

namespace tavRescale
{
JoinedUnderlay::JoinedUnderlay()
{
    setInterceptsMouseClicks (false, false);
}

void JoinedUnderlay::setPair (int index, juce::Component* left, juce::Component* right)
{
    if (index < 0 || index >= maxPairs)
        return;

    pairs[(size_t) index] = { left, right };
    repaint();
}

void JoinedUnderlay::setUnderlayColour (juce::Colour newColour)
{
    colour = newColour;
    repaint();
}

void JoinedUnderlay::paint (juce::Graphics& g)
{
    g.setColour (colour);

    for (const auto& pair : pairs)
    {
        const auto* left = pair.left.getComponent();
        const auto* right = pair.right.getComponent();

        if (left == nullptr || right == nullptr)
            continue;

        // For a left at x 10 with width 40 and a right at x 50, the strip covers x 49 and 50, one
        // pixel on each side of the edge.
        if (left->getRight() == right->getX() && left->getY() == right->getY() && left->getHeight() == right->getHeight())
            g.fillRect (left->getRight() - 1, left->getY(), 2, left->getHeight());
    }
}
} // namespace tavRescale
