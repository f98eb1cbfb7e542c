/*
 * Tracks the row under the mouse by listening both to the list and to the viewport's viewed
 * component, which holds the rows. It repaints only the rows losing and gaining the hover. The row
 * listener is attached once, in the constructor or on a later resize, whichever first finds a
 * viewed component.
 */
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
    // -1 means no row, which is also what getRowContainingPosition returns off the rows.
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
    // Converted to the list's space, since events from the rows come in the row component's
    // coordinates.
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
    // Events on the rows reach this list only as their listener: the viewport scrolls them itself.
    if (isOnRows (event.eventComponent))
        return;

    // Elsewhere the viewport scrolls as it does over the rows, so a notch moves the same everywhere.
    if (! getViewport()->useMouseWheelMoveIfNeeded (event.getEventRelativeTo (getViewport()), wheel))
        juce::Component::mouseWheelMove (event, wheel);
}

bool HoverListBox::isOnRows (const juce::Component* component) const
{
    // The viewed component and anything inside it count as rows.
    const auto* viewed = getViewport()->getViewedComponent();
    return viewed != nullptr && (component == viewed || viewed->isParentOf (component));
}

void HoverListBox::resized()
{
    juce::ListBox::resized();
    attachRowListener();
}
