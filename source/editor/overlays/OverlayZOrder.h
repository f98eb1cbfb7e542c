#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

// The editor's layers from back to front, as layoutOverlays restores them after every change:
// the background layer at the back, the bypass dim over the controls, the open panels above the
// dim, then the top bar, the info toggle, the flashes, the call-outs, and the current dialog over
// everything. Empty pointers are skipped.
struct OverlayLayers
{
    juce::Component* background = nullptr;
    juce::Component* bypassDim = nullptr;
    std::vector<juce::Component*> panels;        // advanced, developer, info; each only when visible
    std::vector<juce::Component*> topBar;        // in their front order
    juce::Component* infoToggle = nullptr;
    std::vector<juce::Component*> flashes;
    std::vector<juce::Component*> callouts;      // may be empty pointers of deleted boxes
    juce::Component* currentDialog = nullptr;    // only while a dialog is open
};

// The components brought to the front, in order (the background goes to the back instead).
std::vector<juce::Component*> overlayFrontOrder (const OverlayLayers& layers);

// Restores the z-order; none of it takes the keyboard focus except the current dialog, as
// giveDialogTheFocus says.
void applyOverlayZOrder (const OverlayLayers& layers);

// Moves the keyboard focus into the dialog when it rests elsewhere in the dialog's parent (the
// editor): never out of the dialog's own text field, and never from another window or program
// while this window is not focused.
void giveDialogTheFocus (juce::Component& dialog);

// The dim covers everything below the 64-pixel top bar.
juce::Rectangle<int> bypassDimBounds (int editorWidth, int editorHeight) noexcept;
