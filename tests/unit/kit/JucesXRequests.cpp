// The X calls go through JUCE's own bindings, so the tests link nothing new.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "JucesXRequests.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace jucesXRequests
{
namespace
{
::Display* jucesDisplay()
{
    return juce::XWindowSystem::getInstance()->getDisplay();
}

// The serial of the next request: Xlib's NextRequest macro, which reads the display directly.
unsigned long nextRequest()
{
    juce::XWindowSystemUtilities::ScopedXLock lock;
    return NextRequest (jucesDisplay());
}
} // namespace

unsigned long sentBy (const std::function<void()>& action)
{
    const auto before = nextRequest();
    action();
    return nextRequest() - before;
}

void askWindowAttributes (void* nativeWindow)
{
    juce::XWindowSystemUtilities::ScopedXLock lock;
    XWindowAttributes attributes {};
    juce::X11Symbols::getInstance()->xGetWindowAttributes (jucesDisplay(), (::Window) (juce::pointer_sized_uint) nativeWindow, &attributes);
}
} // namespace jucesXRequests
