#pragma once

#include "kit/dialogs/OverlayOwner.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

// The smallest editor stand-in for dialogs: keeps the overlays it is handed, on top, full size,
// and deletes one when the dialog kit reports it closed. Counts the clicks that reach it.
class TestOverlayOwner : public juce::Component,
                         public Tavrix::ui::OverlayOwner
{
public:
    TestOverlayOwner() { setSize (896, 384); }

    void showOverlay (std::unique_ptr<juce::Component> overlay) override
    {
        if (overlay == nullptr)
            return;

        auto& shown = *overlays.emplace_back (std::move (overlay));
        addAndMakeVisible (shown, -1);
        shown.setBounds (getLocalBounds());
        shown.toFront (true);
    }

    void overlayClosed (juce::Component* overlay) override
    {
        ++closedCalls;
        removeChildComponent (overlay);
        overlays.erase (std::remove_if (overlays.begin(), overlays.end(),
                                        [overlay] (auto& o) { return o.get() == overlay; }),
                        overlays.end());
    }

    void mouseDown (const juce::MouseEvent&) override { ++clicks; }

    // Puts the owner on the Xvfb desktop, for keyboard focus and real event routing.
    void showOnDesktop()
    {
        addToDesktop (0);
        setVisible (true);
        toFront (true);
    }

    std::vector<std::unique_ptr<juce::Component>> overlays;
    int closedCalls = 0;
    int clicks = 0;
};
