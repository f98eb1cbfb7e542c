/*
 * Checks that applyOverlayZOrder reorders an editor's children by layer, that it handles keyboard
 * focus around an open dialog, and that bypassDimBounds computes the dim's rectangle. The Layers
 * component stands in for the editor, holding eleven plain children in a scrambled order. layers()
 * builds the OverlayLayers description, passing the dialog only when one is open. Each test
 * applies the order and then reads the children back-to-front.
 */
#include "editor/overlays/OverlayZOrder.h"

#include <gtest/gtest.h>

namespace
{
// An editor-like parent holding the layers in a scrambled order.
struct Layers : juce::Component
{
    Layers()
    {
        // Added in a different order from any expected result, so a test sees real reordering; all
        // children start hidden.
        for (auto* c : { &dialog, &flash, &toggle, &presetDisplay, &bypassButton, &advanced, &info,
                         &dev, &dim, &knob, &background })
            addChildComponent (c);

        // Advanced, info, dev and the dialog stay hidden unless a test shows them.
        for (auto* c : { &flash, &toggle, &presetDisplay, &bypassButton, &dim, &knob, &background })
            c->setVisible (true);

        dialog.addAndMakeVisible (nameField);
        // The dialog must be able to take keyboard focus for the focus tests.
        dialog.setWantsKeyboardFocus (true);
        setSize (896, 384);
    }

    OverlayLayers layers (bool dialogOpen)
    {
        // A list holding only nullptr is passed, so applyOverlayZOrder must accept null entries;
        // the knob is left out of the description entirely.
        return { &background, &dim, { &advanced, &dev, &info }, { &presetDisplay, &bypassButton },
                 &toggle, { &flash }, { nullptr }, dialogOpen ? &dialog : nullptr };
    }

    std::vector<juce::Component*> zOrder() const
    {
        std::vector<juce::Component*> order;
        // JUCE keeps children back-to-front, so the first entry is the bottom-most layer.
        for (auto* child : getChildren())
            order.push_back (child);
        return order;
    }

    juce::Component background, knob, dim, advanced, dev, info, presetDisplay, bypassButton, toggle, flash, dialog;
    juce::TextEditor nameField;
};
} // namespace

TEST (OverlayZOrder, OpenPanelsStayAboveTheDimAndTheDialogCoversAll)
{
    Layers editor;
    editor.advanced.setVisible (true);
    editor.info.setVisible (true);

    applyOverlayZOrder (editor.layers (true));

    const auto order = editor.zOrder();
    // Hidden dev stays below the dim, and the unlisted knob ends up just under it; the visible
    // panels, the top-bar controls, the toggle, the flash and the open dialog all sit above it, in
    // that order.
    const auto expected = std::vector<juce::Component*> {
        &editor.background, &editor.dev, &editor.knob, &editor.dim, &editor.advanced, &editor.info,
        &editor.presetDisplay, &editor.bypassButton, &editor.toggle, &editor.flash, &editor.dialog
    };
    EXPECT_EQ (order, expected);
}

TEST (OverlayZOrder, HiddenPanelsStayBelowTheDim)
{
    Layers editor;
    applyOverlayZOrder (editor.layers (false));

    const auto order = editor.zOrder();
    const auto position = [&order] (juce::Component& c) { return std::find (order.begin(), order.end(), &c) - order.begin(); };
    EXPECT_LT (position (editor.advanced), position (editor.dim));
    // With no dialog described, the hidden dialog stays below the dim and the flash becomes the
    // top layer.
    EXPECT_LT (position (editor.dialog), position (editor.dim));
    EXPECT_EQ (order.front(), &editor.background);
    EXPECT_EQ (order.back(), &editor.flash);
}

TEST (OverlayZOrder, TheDialogKeepsTheFocusOfItsTextField)
{
    Layers editor;
    editor.addToDesktop (0);
    editor.setVisible (true);
    editor.toFront (true);
    editor.dialog.setBounds (editor.getLocalBounds());
    editor.dialog.setVisible (true);
    editor.nameField.setBounds (10, 10, 200, 24);

    editor.nameField.grabKeyboardFocus();
    ASSERT_TRUE (editor.nameField.hasKeyboardFocus (false));

    // Relaying the layers while a text field inside the dialog has focus must not move focus away
    // from it.
    editor.info.setVisible (true);   // e.g. Bypass automated: the layers are laid out again
    applyOverlayZOrder (editor.layers (true));
    EXPECT_TRUE (editor.nameField.hasKeyboardFocus (false));
}

TEST (OverlayZOrder, TheDialogTakesTheFocusFromItsEditorButNeverFromAnotherWindow)
{
    Layers editor;
    editor.addToDesktop (0);
    editor.setVisible (true);
    editor.dialog.setBounds (editor.getLocalBounds());
    editor.dialog.setVisible (true);
    editor.knob.setWantsKeyboardFocus (true);

    // A control below the dialog holds focus; after the layers are applied, the dialog or one of
    // its children is expected to have it.
    editor.knob.grabKeyboardFocus();
    ASSERT_TRUE (editor.knob.hasKeyboardFocus (false));
    applyOverlayZOrder (editor.layers (true));
    EXPECT_TRUE (editor.dialog.hasKeyboardFocus (true)) << "from a control below the dialog";

    juce::TextEditor otherWindow;
    otherWindow.setBounds (0, 0, 200, 24);
    otherWindow.addToDesktop (0);
    otherWindow.setVisible (true);
    // A separate desktop window now has focus, and relaying the editor's layers must leave it
    // there.
    otherWindow.grabKeyboardFocus();
    ASSERT_TRUE (otherWindow.hasKeyboardFocus (false));

    applyOverlayZOrder (editor.layers (true));
    EXPECT_TRUE (otherWindow.hasKeyboardFocus (false)) << "typing in another window goes on";
}

TEST (OverlayZOrder, TheDimCoversEverythingBelowTheTopBar)
{
    // The dim starts 64 pixels down and fills the rest; an editor only 40 high gives zero height
    // rather than a negative one.
    EXPECT_EQ (bypassDimBounds (896, 384), juce::Rectangle<int> (0, 64, 896, 320));
    EXPECT_EQ (bypassDimBounds (896, 40), juce::Rectangle<int> (0, 64, 896, 0));
}
