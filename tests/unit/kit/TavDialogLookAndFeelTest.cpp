/*
 * Tests TavDialogLookAndFeel: its window background colour, and the white outline a text field
 * gets only while it holds keyboard focus. The outline is read from the rendered pixels of a field
 * in a real desktop window. The last test checks that drawing the window border and title bar
 * leaves the image clear.
 */
#include "ComponentImage.h"
#include "kit/looks/TavDialogLookAndFeel.h"

#include <gtest/gtest.h>

namespace
{
// A window on the desktop holding a text field and a second focusable component, since keyboard
// focus needs a showing window.
struct DialogWindow : juce::Component
{
    DialogWindow()
    {
        // The children get this look and feel through their parent, since none sets its own.
        setLookAndFeel (&lookAndFeel);
        // A red background lets the field's own fill be told apart from the white outline in the
        // render.
        field.setColour (juce::TextEditor::backgroundColourId, juce::Colours::red);
        other.setWantsKeyboardFocus (true);
        addAndMakeVisible (field);
        addAndMakeVisible (other);
        setBounds (100, 100, 300, 100);
        field.setBounds (0, 0, 200, 40);
        other.setBounds (0, 60, 50, 30);
        addToDesktop (0);
        setVisible (true);
        toFront (true);
    }

    // The look and feel is detached here because the lookAndFeel member is destroyed after this
    // body runs. Without this, the window would point at a deleted look and feel.
    ~DialogWindow() override { setLookAndFeel (nullptr); }

    TavDialogLookAndFeel lookAndFeel;
    juce::TextEditor field;
    juce::Component other;
};
}

TEST (TavDialogLookAndFeel, WindowBackgroundIsDialogGrey)
{
    TavDialogLookAndFeel lookAndFeel;
    EXPECT_EQ (lookAndFeel.findColour (juce::ResizableWindow::backgroundColourId), juce::Colour (0xFF4C4C4C));
}

TEST (TavDialogLookAndFeel, FocusedTextFieldShowsWhiteOutlineThatGoesWithTheFocus)
{
    DialogWindow window;
    // Sampling at the left edge halfway down, and at x 100 on the top row, hits the outline rather
    // than a rounded corner.
    const int midY = window.field.getHeight() / 2;

    window.field.grabKeyboardFocus();
    ASSERT_TRUE (window.field.hasKeyboardFocus (true));
    const auto focused = renderComponent (window.field);
    EXPECT_EQ (focused.getPixelAt (0, midY), juce::Colour (0xFFFFFFFF));
    EXPECT_EQ (focused.getPixelAt (100, 0), juce::Colour (0xFFFFFFFF));

    window.other.grabKeyboardFocus();
    ASSERT_FALSE (window.field.hasKeyboardFocus (true));
    const auto unfocused = renderComponent (window.field);

    // Only the rounded background remains: the field's own colour at the edge, corners clear.
    EXPECT_EQ (unfocused.getPixelAt (0, midY), juce::Colours::red);
    EXPECT_EQ (unfocused.getPixelAt (100, 0), juce::Colours::red);
    // In the 200 x 40 field, the pixels 0, 0 and 199, 39 lie outside the rounded shape.
    EXPECT_EQ (unfocused.getPixelAt (0, 0).getAlpha(), 0);
    EXPECT_EQ (unfocused.getPixelAt (199, 39).getAlpha(), 0);
}

TEST (TavDialogLookAndFeel, DrawsNoWindowBorderOrTitleBar)
{
    TavDialogLookAndFeel lookAndFeel;
    juce::Image image (juce::Image::ARGB, 200, 40, true);
    juce::Graphics g (image);
    // false keeps the window off the desktop. It serves only as the argument for the two draw
    // calls.
    juce::DocumentWindow window ("Tavrix", juce::Colours::black, juce::DocumentWindow::allButtons, false);

    lookAndFeel.drawResizableWindowBorder (g, 200, 40, juce::BorderSize<int> (4), window);
    lookAndFeel.drawDocumentWindowTitleBar (window, g, 200, 40, 0, 0, nullptr, true);
    EXPECT_TRUE (imageIsTransparent (image));
}
