#pragma once

#include "editor/looks/HoverLevelSource.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The invisible hit-box over the top-left corner that opens and closes the InfoPanel. It draws
// no text; TavrixHitboxLNF draws a dark highlight at its hover level.
class InfoPanelToggleButton final : public juce::TextButton,
                                    public HoverLevelSource
{
public:
    InfoPanelToggleButton() : juce::TextButton ("infoPanelToggleHitbox") {}

    float getHoverLevel() const noexcept override   { return level; }

private:
    float level = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InfoPanelToggleButton)
};
