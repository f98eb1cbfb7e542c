#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A host's plug-in window: a window on the desktop that holds the plug-in's component in a
// native child window, as hosts do, and hides it the way many of them do, by unmapping its own
// X window behind JUCE's back (JUCE still takes both for showing).
class HostWindowStandIn final
{
public:
    explicit HostWindowStandIn (juce::Component& content);
    ~HostWindowStandIn();

    void unmap();
    void map();

private:
    void setMapped (bool mapped);

    juce::Component window;
    juce::Component& content;

    JUCE_DECLARE_NON_COPYABLE (HostWindowStandIn)
};
