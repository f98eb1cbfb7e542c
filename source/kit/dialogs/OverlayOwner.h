#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace Tavrix::ui
{
/** A component that keeps a stack of overlays (dialog hosts) over itself. The dialog kit hands each
    host over with showOverlay() and calls overlayClosed() once its closing fade has ended. */
class OverlayOwner
{
public:
    virtual ~OverlayOwner() = default;

    /** Takes ownership of the overlay and shows it over the whole owner, in front, with the
        keyboard focus. */
    virtual void showOverlay (std::unique_ptr<juce::Component> overlay) = 0;

    /** Removes and deletes an overlay given by showOverlay(); null is ignored. */
    virtual void overlayClosed (juce::Component* overlay) = 0;
};
} // namespace Tavrix::ui
