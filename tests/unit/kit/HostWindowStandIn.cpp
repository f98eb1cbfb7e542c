// The X calls go through JUCE's own bindings, so the tests link nothing new.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "HostWindowStandIn.h"

// The window is sized to the content and shown before the content is added to its peer's native
// handle, so the content becomes an X child of that window at its origin.
HostWindowStandIn::HostWindowStandIn (juce::Component& contentToHold)
    : content (contentToHold)
{
    window.setSize (content.getWidth(), content.getHeight());
    window.addToDesktop (juce::ComponentPeer::windowIsTemporary);
    window.setVisible (true);

    content.setTopLeftPosition (0, 0);
    content.addToDesktop (0, window.getPeer()->getNativeHandle());
    content.setVisible (true);
}

HostWindowStandIn::~HostWindowStandIn()
{
    // Detaches the content's native window before the window member and its peer are destroyed.
    content.removeFromDesktop();
}

void HostWindowStandIn::unmap()
{
    setMapped (false);
}

void HostWindowStandIn::map()
{
    setMapped (true);
}

void HostWindowStandIn::setMapped (bool mapped)
{
    // Maps or unmaps the window's X window directly, under JUCE's X lock. The sync makes the
    // server handle the request before the caller checks anything.
    auto* display = juce::XWindowSystem::getInstance()->getDisplay();
    const auto handle = (::Window) window.getPeer()->getNativeHandle();
    auto* x = juce::X11Symbols::getInstance();

    juce::XWindowSystemUtilities::ScopedXLock lock;

    if (mapped)
        x->xMapWindow (display, handle);
    else
        x->xUnmapWindow (display, handle);

    x->xSync (display, False);
}
