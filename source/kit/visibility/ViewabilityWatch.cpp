/*
 * Tracks whether a component can actually be seen, combining JUCE's showing state with the window
 * system's answer, and reports each change once through the callback. The timer and both listener
 * hooks all go through check.
 */
#include "ViewabilityWatch.h"

#include "NativeWindowViewable.h"

namespace TavUI
{
bool isViewable (const juce::Component& component)
{
    return component.isShowing() && isNativeWindowViewable (component.getWindowHandle());
}

ViewabilityWatch::ViewabilityWatch (juce::Component& componentToWatch, Callback onChange)
    : component (componentToWatch),
      callback (std::move (onChange)),
      viewable (TavUI::isViewable (componentToWatch))
{
    component.addComponentListener (this);
    startTimer (intervalMs);
}

ViewabilityWatch::~ViewabilityWatch()
{
    stopTimer();
    component.removeComponentListener (this);
}

void ViewabilityWatch::check()
{
    const auto now = TavUI::isViewable (component);

    // Repeated asks with the same answer call back nothing, so the 100 ms polls stay silent while
    // nothing changes.
    if (now == viewable)
        return;

    viewable = now;

    if (callback != nullptr)
        callback (viewable);
}

void ViewabilityWatch::timerCallback()
{
    check();
}

void ViewabilityWatch::componentVisibilityChanged (juce::Component&)
{
    check();
}

void ViewabilityWatch::componentParentHierarchyChanged (juce::Component&)
{
    check();
}
} // namespace TavUI
