/*
 * Paints the default panel style over its bounds with 12-pixel corners.
 */
#include "AdvancedPanel.h"

#include "kit/panels/ShadowedPanel.h"

void AdvancedPanel::paint (juce::Graphics& g)
{
    auto style = defaultPanelStyle();
    style.cornerRadius = 12.0f;
    paintShadowedPanel (g, getLocalBounds().toFloat(), style);
}
