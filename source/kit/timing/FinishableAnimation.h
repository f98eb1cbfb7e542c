#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A component whose timer only moves an animation on (a fade, a flash, a hover ease).
// finishAnimation shows the animation's last frame at once and stops the timer; with nothing
// running it does nothing. For a window that cannot be seen, where nothing should tick.
class FinishableAnimation
{
public:
    virtual ~FinishableAnimation() = default;

    virtual void finishAnimation() = 0;
};

// Finishes every animation of the component and of everything inside it: each
// FinishableAnimation's, and the desktop animator's fades, which jump to their end.
void finishAnimationsIn (juce::Component& root);
