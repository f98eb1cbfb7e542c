#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

// The dialog hosts shown over the editor, oldest first: it owns them, counts the open ones and
// knows which is current (on top, with the focus). Placing them is the editor's job.
// While the editor closes, hosts are still taken and removed, but neither the count nor the
// current host changes.
class OverlayStack
{
public:
    OverlayStack() = default;

    // Takes the host; returns it (null when given none).
    juce::Component* add (std::unique_ptr<juce::Component> overlay, bool closing);

    // A host's closing fade has ended: the count drops (never below 0) and, when it was current,
    // the newest other host becomes current. The host stays owned until remove().
    void markClosed (juce::Component* overlay, bool closing);

    // Deletes the host; the others keep their order. A host not held here is ignored.
    void remove (juce::Component* overlay);

    // Every host held, oldest first, and their deletion when the editor goes.
    std::vector<juce::Component*> hosts() const;
    void clear()                                     { overlays.clear(); }

    int openCount() const noexcept                   { return count.load(); }
    juce::Component* current() const noexcept        { return currentOverlay.get(); }
    size_t size() const noexcept                     { return overlays.size(); }

private:
    std::vector<std::unique_ptr<juce::Component>> overlays;
    std::atomic<int> count { 0 };
    juce::WeakReference<juce::Component> currentOverlay;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OverlayStack)
};
