/*
 * Eases the button's hover level on a 16 ms timer. Each mouse handler calls animateTo, which
 * records the current level, the clamped target and the start time. Each tick then moves the level
 * along a smoothstep curve of the elapsed fraction of fadeMs, repaints, and stops once the
 * fraction reaches 1. finishAnimation jumps straight to the target.
 */
#include "InfoPanelToggleButton.h"

#include "kit/widgets/Smoothstep.h"

InfoPanelToggleButton::~InfoPanelToggleButton()
{
    stopTimer();
}

void InfoPanelToggleButton::animateTo (float target)
{
    startLevel = level;
    targetLevel = juce::jlimit (0.0f, 1.0f, target);
    startTime = juce::Time::getMillisecondCounter();
    startTimer (16);
}

void InfoPanelToggleButton::finishAnimation()
{
    // With no fade running there is nothing to jump to, so it returns without repainting.
    if (! isTimerRunning())
        return;

    stopTimer();
    level = targetLevel;
    repaint();
}

void InfoPanelToggleButton::timerCallback()
{
    // An unsigned difference of millisecond counters stays correct across the counter's wrap.
    const auto elapsed = (float) (juce::Time::getMillisecondCounter() - startTime);
    // For example, 125 ms into the 250 ms fade gives t = 0.5.
    const auto t = juce::jlimit (0.0f, 1.0f, elapsed / (float) fadeMs);

    level = startLevel + (targetLevel - startLevel) * smoothstep (t);

    if (t >= 1.0f)
        stopTimer();

    repaint();
}

void InfoPanelToggleButton::mouseEnter (const juce::MouseEvent& event)
{
    juce::TextButton::mouseEnter (event);
    animateTo (1.0f);
}

void InfoPanelToggleButton::mouseExit (const juce::MouseEvent& event)
{
    juce::TextButton::mouseExit (event);
    animateTo (0.0f);
}

void InfoPanelToggleButton::mouseDown (const juce::MouseEvent& event)
{
    juce::TextButton::mouseDown (event);
    animateTo (1.0f);
}
