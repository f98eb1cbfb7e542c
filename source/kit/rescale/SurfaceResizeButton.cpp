/*
 * Draws the interface-size button as a stroked icon whose brightness eases between a resting level
 * and a highlighted one. The highlight is on while the menu is open, the mouse is over or
 * dragging, or the button is down. Every state change calls updateHighlight, which starts a timed
 * ramp from the current level; timerCallback then steps the level until the ramp ends.
 * pressStarted keeps mouseDrag and mouseUp from reaching juce::Button when the press did not begin
 * on this button.
 */
#include "Surface.h"

namespace tavRescale
{
namespace
{
constexpr double highlightFadeMs = 250.0;

// Two corner brackets in a 24 x 24 box, each with a diagonal from its corner towards the centre.
juce::Path makeResizeIcon()
{
    juce::Path icon;
    icon.startNewSubPath (4.0f, 10.0f);
    icon.lineTo (4.0f, 4.0f);
    icon.lineTo (10.0f, 4.0f);
    icon.startNewSubPath (4.0f, 4.0f);
    icon.lineTo (10.0f, 10.0f);
    icon.startNewSubPath (20.0f, 14.0f);
    icon.lineTo (20.0f, 20.0f);
    icon.lineTo (14.0f, 20.0f);
    icon.startNewSubPath (20.0f, 20.0f);
    icon.lineTo (14.0f, 14.0f);
    return icon;
}
} // namespace

Surface::ResizeButton::ResizeButton()
    : juce::Button ("Interface size"),
      icon (makeResizeIcon())
{
    // Clicking the button leaves keyboard focus where it was.
    setWantsKeyboardFocus (false);
    setMouseClickGrabsKeyboardFocus (false);
    setTooltip ("Interface size");
}

void Surface::ResizeButton::setMenuOpen (bool isOpen)
{
    menuOpen = isOpen;
    updateHighlight();
}

void Surface::ResizeButton::mouseDown (const juce::MouseEvent& event)
{
    pressStarted = true;
    juce::Button::mouseDown (event);
}

void Surface::ResizeButton::mouseDrag (const juce::MouseEvent& event)
{
    if (pressStarted)
        juce::Button::mouseDrag (event);
}

void Surface::ResizeButton::mouseUp (const juce::MouseEvent& event)
{
    if (pressStarted)
    {
        pressStarted = false;
        juce::Button::mouseUp (event);
    }
    else
    {
        // A release with no press here only resets the visual state, so no click fires.
        setState (isMouseOver (true) ? buttonOver : buttonNormal);
    }

    updateHighlight();
}

void Surface::ResizeButton::mouseEnter (const juce::MouseEvent& event)
{
    juce::Button::mouseEnter (event);
    updateHighlight();
}

void Surface::ResizeButton::mouseExit (const juce::MouseEvent& event)
{
    juce::Button::mouseExit (event);
    updateHighlight();
}

void Surface::ResizeButton::buttonStateChanged()
{
    updateHighlight();
}

void Surface::ResizeButton::updateHighlight()
{
    const auto target = (menuOpen || isMouseOverOrDragging() || isDown()) ? 1.0f : 0.0f;

    // An unchanged target lets a running ramp continue instead of restarting.
    if (target == levelTarget)
        return;

    // Ramps start from the current level, so a reversal mid-fade is smooth: from 0.4 down to 0, it
    // still takes 250 ms.
    levelFrom = level;
    levelTarget = target;
    levelStart = juce::Time::getMillisecondCounterHiRes();
    startTimer (Surface::fadeIntervalMs);
}

void Surface::ResizeButton::timerCallback()
{
    // t is the elapsed share of 250 ms, clamped to 0..1. At 125 ms into a ramp from 0 to 1, t =
    // 0.5 and the level is 0.5.
    const auto t = juce::jlimit (0.0, 1.0, (juce::Time::getMillisecondCounterHiRes() - levelStart) / highlightFadeMs);
    level = levelFrom + (levelTarget - levelFrom) * (float) t;

    if (t >= 1.0)
        stopTimer();

    repaint();
}

void Surface::ResizeButton::paintButton (juce::Graphics& g, bool, bool)
{
    // Insets the icon 6 px on each side; jmax keeps the size non-negative for buttons under 12 px.
    const juce::Rectangle<float> destination { 6.0f, 6.0f, (float) juce::jmax (getWidth() - 12, 0),
                                               (float) juce::jmax (getHeight() - 12, 0) };
    // Grows the source box by half the 1.75 stroke width so the stroke's edges are not clipped
    // when fitted.
    const auto source = icon.getBounds().expanded (0.875f);
    const auto transform = juce::RectanglePlacement (juce::RectanglePlacement::centred).getTransformToFit (source, destination);

    // Alpha runs from 0.72 at level 0 to 1.0 at level 1.
    g.setColour (juce::Colours::white.withAlpha (0.72f + 0.28f * level));
    g.strokePath (icon, juce::PathStrokeType (1.75f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt), transform);
}
} // namespace tavRescale
