#pragma once

#include "editor/looks/HoverLevelSource.h"
#include "kit/timing/FinishableAnimation.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The invisible hit-box over the top-left corner that opens and closes the InfoPanel. It draws
// no text; TavrixHitboxLNF draws a dark highlight at its hover level, which eases in and out
// over 250 ms.
class InfoPanelToggleButton final : public juce::TextButton,
                                    public HoverLevelSource,
                                    public FinishableAnimation,
                                    private juce::Timer
{
public:
    static constexpr juce::uint32 fadeMs = 250;

    InfoPanelToggleButton() : juce::TextButton ("infoPanelToggleHitbox") {}
    ~InfoPanelToggleButton() override;

    float getHoverLevel() const noexcept override   { return level; }

    // Eases the hover level from where it is to target (clamped to 0..1).
    void animateTo (float target);
    void finishAnimation() override;
    // Whether the hover level is easing.
    using juce::Timer::isTimerRunning;

    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void mouseDown (const juce::MouseEvent& event) override;

private:
    void timerCallback() override;

    float level = 0.0f;
    float startLevel = 0.0f;
    float targetLevel = 0.0f;
    juce::uint32 startTime = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InfoPanelToggleButton)
};
