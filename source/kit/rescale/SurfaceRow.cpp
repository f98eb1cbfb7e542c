/*
 * Paints one menu row: a hover plate that fades in and out over 250 ms, and a marker bar with
 * brighter text when the row is selected. The centred label is the button name. The plate rounds
 * only the corners the menu asked for, the top on the first row and the bottom on the last, to
 * match the panel's rounded corners. Each mouse enter or exit restarts the fade from the current
 * level.
 */
#include "Surface.h"

namespace tavRescale
{
namespace
{
constexpr double hoverFadeMs = 250.0;
constexpr float cornerSize = 12.0f;
} // namespace

Surface::Row::Row (int percentToShow, const juce::Font& fontForRows, bool shouldRoundTop, bool shouldRoundBottom)
    : juce::Button (juce::String (percentToShow) + "%"),
      percent (percentToShow),
      roundTop (shouldRoundTop),
      roundBottom (shouldRoundBottom),
      font (fontForRows)
{
    setWantsKeyboardFocus (false);
}

void Surface::Row::setSelected (bool shouldBeSelected)
{
    // No repaint here; the new look appears at the next paint.
    selected = shouldBeSelected;
}

void Surface::Row::paintButton (juce::Graphics& g, bool, bool)
{
    const auto bounds = getLocalBounds().toFloat();

    // At level 0 no plate is drawn at all.
    if (hoverLevel > 0.0f)
    {
        juce::Path plate;
        plate.addRoundedRectangle (bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight(),
                                   cornerSize, cornerSize, roundTop, roundTop, roundBottom, roundBottom);
        g.setColour (juce::Colour (0xff4c4c4c).withAlpha (hoverLevel));
        g.fillPath (plate);
    }

    if (selected)
    {
        g.setColour (juce::Colour (0xffd366ac));
        // A 2 x 16 px bar at x = 10, centred vertically: in a 32 px row it starts at y = 8.
        g.fillRoundedRectangle (10.0f, (bounds.getHeight() - 16.0f) / 2.0f, 2.0f, 16.0f, 1.0f);
    }

    g.setColour (juce::Colour (selected ? 0xfff2f0e9 : 0xffa0a0a0));
    g.setFont (font);
    // The name is the "<n>%" text set by the constructor.
    g.drawText (getName(), getLocalBounds(), juce::Justification::centred, false);
}

void Surface::Row::mouseEnter (const juce::MouseEvent& event)
{
    juce::Button::mouseEnter (event);
    rampHoverTo (1.0f);
}

void Surface::Row::mouseExit (const juce::MouseEvent& event)
{
    juce::Button::mouseExit (event);
    rampHoverTo (0.0f);
}

void Surface::Row::rampHoverTo (float target)
{
    // Starting from the current level means a quick enter and exit fades back from wherever the
    // plate reached.
    hoverFrom = hoverLevel;
    hoverTarget = target;
    hoverStart = juce::Time::getMillisecondCounter();
    startTimer (Surface::fadeIntervalMs);
}

void Surface::Row::timerCallback()
{
    const auto t = juce::jlimit (0.0, 1.0, (double) (juce::Time::getMillisecondCounter() - hoverStart) / hoverFadeMs);
    hoverLevel = hoverFrom + (hoverTarget - hoverFrom) * (float) t;

    if (t >= 1.0)
        stopTimer();

    repaint();
}
} // namespace tavRescale
