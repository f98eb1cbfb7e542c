#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A list box that knows which row the mouse is over, for its model to paint a hover highlight.
// It listens to the mouse on its rows too, since the rows are the components the mouse is
// actually over. One wheel notch scrolls it once, by the viewport's own distance, over the rows
// and over the rest of the list alike.
class HoverListBox : public juce::ListBox
{
public:
    HoverListBox (const juce::String& name, juce::ListBoxModel* listModel);
    ~HoverListBox() override;

    // The hovered row, or -1.
    int getHoverRow() const noexcept { return hoverRow; }

    void mouseMove (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;
    void resized() override;

private:
    void attachRowListener();
    void trackHover (const juce::MouseEvent& event);
    bool isOnRows (const juce::Component* component) const;
    void setHoverRow (int row);

    int hoverRow = -1;
    bool listenerAttached = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HoverListBox)
};
