// Speaks to X: JUCE hands its X headers and bindings only to files that ask.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "NativeWindowViewable.h"

#include "kit/xerrors/HostWindowErrorFilter.h"

#include <juce_gui_basics/juce_gui_basics.h>

#if JUCE_LINUX || JUCE_BSD
 #include <juce_events/native/juce_linux_EventLoopInternal.h>
#endif

#include <optional>

namespace TavUI
{
#if JUCE_LINUX || JUCE_BSD
namespace
{
// Runs JUCE's X event callback, as the socket having data would, unless JUCE's display is gone.
void dispatchJucesXEvents (::Display* display)
{
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();

    if (windowSystem != nullptr && windowSystem->getDisplay() == display)
        juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (juce::X11Symbols::getInstance()->xConnectionNumber (display));
}

// Waiting for its answer reads whatever else the server sent JUCE's connection (an Expose, a
// click) off the socket. JUCE's run loop and a host's wake only on the socket, so those events
// would wait for the next one to arrive: hand them to JUCE's X callback. It is posted, not run
// here, as the question is asked from timers and component listeners, where dispatching events
// could reach components in the middle of a change.
void dispatchEventsReadWhileAsking (::Display* display, int queuedEvents)
{
    if (queuedEvents > 0)
        juce::MessageManager::callAsync ([display] { dispatchJucesXEvents (display); });
}

// The window's map state, or nothing where the question cannot be asked safely: a window the host
// destroyed first fails the query, and its error must not reach the host's error handler.
std::optional<int> queryMapState (::Display* display, ::Window window)
{
    if (! filterHostWindowErrors())
        return std::nullopt;

    auto* x = juce::X11Symbols::getInstance();
    int queuedEvents = 0;
    int mapState = IsUnmapped;

    {
        juce::XWindowSystemUtilities::ScopedXLock lock;

        // Fails, its error dropped, when the server no longer knows the window.
        XWindowAttributes attributes {};

        if (x->xGetWindowAttributes (display, window, &attributes) != 0)
            mapState = attributes.map_state;

        // Reads only what already came, asks the server nothing.
        queuedEvents = x->xEventsQueued (display, QueuedAfterReading);
    }

    dispatchEventsReadWhileAsking (display, queuedEvents);
    return mapState;
}
} // namespace
#endif

bool isNativeWindowViewable (void* nativeHandle)
{
    // JUCE's X connection is used only by the thread that owns JUCE's X calls (the message
    // thread, or the host's thread holding the message manager's lock).
    JUCE_ASSERT_MESSAGE_MANAGER_IS_LOCKED

   #if JUCE_LINUX || JUCE_BSD
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    auto* display = windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;

    if (display == nullptr || nativeHandle == nullptr)
        return true;

    // A window the server does not know is gone, so nothing of it can be seen. The server answers
    // IsViewable only when the window and all its ancestors are mapped.
    const auto mapState = queryMapState (display, (::Window) (juce::pointer_sized_uint) nativeHandle);
    return ! mapState.has_value() || *mapState == IsViewable;
   #else
    juce::ignoreUnused (nativeHandle);
    return true;
   #endif
}
} // namespace TavUI
