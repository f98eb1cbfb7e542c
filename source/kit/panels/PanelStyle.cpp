/*
 * Fills in the colours and shadows of the two stock panel looks; corner radius and outline
 * thickness keep their defaults.
 */
#include "PanelStyle.h"

PanelStyle defaultPanelStyle()
{
    PanelStyle style;
    style.shadow1 = { juce::Colour (0x7A000000), 52, 8.0f, 16.0f };
    style.shadow2 = { juce::Colour (0x3B000000), 32, 4.0f, 5.0f };
    style.fillTop = juce::Colour::fromFloatRGBA (0.06f, 0.06f, 0.07f, 0.87f);
    style.fillBottom = juce::Colour::fromFloatRGBA (0.01f, 0.01f, 0.02f, 0.82f);
    style.outline = juce::Colours::white.withAlpha (0.2f);
    style.topHighlight = juce::Colours::white.withAlpha (0.1f);
    style.bottomShade = juce::Colour (0x3D000000);
    return style;
}

PanelStyle tintedPanelStyle (juce::Colour base)
{
    PanelStyle style;
    style.shadow1 = { juce::Colour (0x4C000000), 36, 5.0f, 10.0f };
    // Only this alpha shows, since shadows are drawn in black. The full ARGB still keys the shadow
    // cache, so each base colour gets its own shadow image.
    style.shadow2 = { base.brighter (0.24f).withAlpha ((juce::uint8) 0x24), 24, 2.0f, 2.0f };
    // The fill is brighter at the top and darker at the bottom, and both ends stay slightly
    // translucent.
    style.fillTop = base.brighter (0.16f).withAlpha ((juce::uint8) 0xE6);
    style.fillBottom = base.darker (0.24f).withAlpha ((juce::uint8) 0xD6);
    style.outline = juce::Colour (0x2EFFFFFF);
    style.topHighlight = juce::Colour (0x08FFFFFF);
    style.bottomShade = juce::Colour (0x2E000000);
    return style;
}
