#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace TavUI
{
// Whether anything of the component can be seen: JUCE shows it and the window system shows its
// window. A host that closes its plug-in window often only unmaps it, which JUCE does not notice.
bool isViewable (const juce::Component& component);

// Tells its owner when a component becomes viewable or stops being so, so that the owner runs its
// frame timers only while they can show something. One slow timer asks the window system; the
// component's own visibility and desktop changes are answered at once.
class ViewabilityWatch final : private juce::Timer,
                               private juce::ComponentListener
{
public:
    static constexpr int intervalMs = 100;

    using Callback = std::function<void (bool viewable)>;

    // Starts from the component's state now, without calling back. The component must outlive
    // the watch.
    ViewabilityWatch (juce::Component& componentToWatch, Callback onChange);
    ~ViewabilityWatch() override;

    bool isViewable() const noexcept   { return viewable; }
    using juce::Timer::isTimerRunning;

    // Asks at once, and calls back when the answer changed.
    void check();

private:
    void timerCallback() override;
    void componentVisibilityChanged (juce::Component&) override;
    void componentParentHierarchyChanged (juce::Component&) override;

    juce::Component& component;
    Callback callback;
    bool viewable = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ViewabilityWatch)
};
} // namespace TavUI
