// The one file that speaks to X: JUCE hands its X headers and bindings only to files that ask.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "NativeWindowViewable.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace TavUI
{
#if JUCE_LINUX || JUCE_BSD
namespace
{
int ignoreXError (::Display*, XErrorEvent*)
{
    return 0;
}

// Inside a plug-in the error handler is the host's, and Xlib's or GTK's ends the process, so an
// error for a window the host destroyed first must never reach it: the query trapping it fails.
bool queryWindowAttributes (::Display* display, ::Window window, XWindowAttributes& attributes)
{
    auto* x = juce::X11Symbols::getInstance();
    juce::XWindowSystemUtilities::ScopedXLock lock;

    const auto previousHandler = x->xSetErrorHandler (ignoreXError);
    const auto status = x->xGetWindowAttributes (display, window, &attributes);
    x->xSync (display, False);  // nothing of the query still in flight once the host's handler is back
    x->xSetErrorHandler (previousHandler);

    return status != 0;
}
} // namespace
#endif

bool isNativeWindowViewable (void* nativeHandle)
{
    // Xlib's error handler is one for the whole process: only the thread that owns JUCE's X calls
    // (the message thread, or the host's thread holding the message manager's lock) may swap it.
    JUCE_ASSERT_MESSAGE_MANAGER_IS_LOCKED

   #if JUCE_LINUX || JUCE_BSD
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    auto* display = windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;

    if (display == nullptr || nativeHandle == nullptr)
        return true;

    XWindowAttributes attributes {};

    // A window the server does not know is gone, so nothing of it can be seen. The server answers
    // IsViewable only when the window and all its ancestors are mapped.
    if (! queryWindowAttributes (display, (::Window) (juce::pointer_sized_uint) nativeHandle, attributes))
        return false;

    return attributes.map_state == IsViewable;
   #else
    juce::ignoreUnused (nativeHandle);
    return true;
   #endif
}
} // namespace TavUI
