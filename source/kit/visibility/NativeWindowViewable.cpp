// Speaks to X: JUCE hands its X headers and bindings only to files that ask.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "NativeWindowViewable.h"

#include "XQueryErrorTrap.h"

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

// The window's map state, or nothing where the question cannot be asked safely. Inside a plug-in
// the process's error handler is the host's, and Xlib's or GTK's ends the process, so the error
// for a window the host destroyed first is trapped on JUCE's display alone: the query then fails.
std::optional<int> queryMapState (::Display* display, ::Window window)
{
    auto* x = juce::X11Symbols::getInstance();
    int queuedEvents = 0;
    std::optional<int> mapState;

    {
        juce::XWindowSystemUtilities::ScopedXLock lock;

        {
            const XQueryErrorTrap trap (display);

            if (! trap.isSet())
                return std::nullopt;

            // Returns once the server answered or refused both of its requests, so no error of
            // the query can arrive after the trap is gone.
            XWindowAttributes attributes {};
            mapState = x->xGetWindowAttributes (display, window, &attributes) != 0 ? attributes.map_state : IsUnmapped;
        }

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
