#include "HoverListBox.h"

HoverListBox::HoverListBox (const juce::String& name, juce::ListBoxModel* listModel)
    : juce::ListBox (name, listModel)
{
    attachRowListener();
}

HoverListBox::~HoverListBox()
{
    if (listenerAttached)
        if (auto* viewed = getViewport()->getViewedComponent())
            viewed->removeMouseListener (this);
}

void HoverListBox::attachRowListener()
{
    if (listenerAttached)
        return;

    if (auto* viewed = getViewport()->getViewedComponent())
    {
        viewed->addMouseListener (this, true);
        listenerAttached = true;
    }
}

void HoverListBox::setHoverRow (int row)
{
    if (row == hoverRow)
        return;

    const auto oldRow = hoverRow;
    hoverRow = row;

    if (oldRow >= 0)
        repaintRow (oldRow);

    if (row >= 0)
        repaintRow (row);
}

void HoverListBox::trackHover (const juce::MouseEvent& event)
{
    const auto position = event.getEventRelativeTo (this).getPosition();
    setHoverRow (getRowContainingPosition (position.x, position.y));
}

void HoverListBox::mouseMove (const juce::MouseEvent& event)
{
    trackHover (event);
}

void HoverListBox::mouseDrag (const juce::MouseEvent& event)
{
    trackHover (event);
}

void HoverListBox::mouseExit (const juce::MouseEvent&)
{
    setHoverRow (-1);
}

void HoverListBox::mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    // A trackpad over the rows already scrolls the viewport itself.
    if (wheel.isSmooth)
        if (auto* viewed = getViewport()->getViewedComponent())
            if (event.eventComponent == viewed || viewed->isParentOf (event.eventComponent))
                return;

    bool used = false;

    if (! juce::approximatelyEqual (wheel.deltaX, 0.0f) && getHorizontalScrollBar().isVisible())
    {
        getHorizontalScrollBar().mouseWheelMove (event, wheel);
        used = true;
    }

    if (! juce::approximatelyEqual (wheel.deltaY, 0.0f) && getVerticalScrollBar().isVisible())
    {
        getVerticalScrollBar().mouseWheelMove (event, wheel);
        used = true;
    }

    if (! used)
        juce::Component::mouseWheelMove (event, wheel);
}

void HoverListBox::resized()
{
    juce::ListBox::resized();
    attachRowListener();
}
