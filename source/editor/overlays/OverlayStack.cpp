/*
 * Owns the overlay dialog hosts in the order they were added. It keeps an atomic count of the open
 * ones and a weak reference to the current one. The order of calls is add, then markClosed when
 * the host's fade ends, then remove to delete it. A true "closing" flag freezes both the count and
 * the current host.
 */
#include "OverlayStack.h"

#include <algorithm>

juce::Component* OverlayStack::add (std::unique_ptr<juce::Component> overlay, bool closing)
{
    if (overlay == nullptr)
        return nullptr;

    // The raw pointer stays valid until remove() or clear() destroys the owned component.
    auto* added = overlays.emplace_back (std::move (overlay)).get();

    if (! closing)
    {
        currentOverlay = added;
        ++count;
    }

    return added;
}

void OverlayStack::markClosed (juce::Component* overlay, bool closing)
{
    if (overlay == nullptr || closing)
        return;

    // The count is only decremented when it is above zero, so extra markClosed calls cannot make
    // it negative.
    if (count.load() > 0)
        --count;

    if (currentOverlay.get() != overlay)
        return;

    currentOverlay = nullptr;

    // The search runs newest first and picks the newest other host, even one that was marked
    // closed but not yet removed. When there is no other host, current stays null.
    for (auto it = overlays.rbegin(); it != overlays.rend(); ++it)
    {
        if (it->get() != overlay)
        {
            currentOverlay = it->get();
            break;
        }
    }
}

void OverlayStack::remove (juce::Component* overlay)
{
    const auto found = std::find_if (overlays.begin(), overlays.end(),
                                     [overlay] (const auto& held) { return held.get() == overlay; });
    // Erasing destroys the component. Because currentOverlay is a juce::WeakReference, it reads
    // null afterwards if it pointed at that component.
    if (found != overlays.end())
        overlays.erase (found);
}

std::vector<juce::Component*> OverlayStack::hosts() const
{
    std::vector<juce::Component*> held;
    held.reserve (overlays.size());

    for (const auto& overlay : overlays)
        held.push_back (overlay.get());

    return held;
}
