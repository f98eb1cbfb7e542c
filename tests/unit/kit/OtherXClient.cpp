// The X calls go through JUCE's own bindings, so the tests link nothing new.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "OtherXClient.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>

namespace
{
// The error handler is global to the process, so it sees errors from every connection, JUCE's
// included. Errors on this display count as its own and all others are counted apart.
std::atomic<::Display*> trappingDisplay { nullptr };
std::atomic<int> ownErrors { 0 };
std::atomic<int> othersErrors { 0 };

int countError (::Display* display, XErrorEvent*)
{
    // The return value is ignored by Xlib.
    ++(display == trappingDisplay.load() ? ownErrors : othersErrors);
    return 0;
}

::Display* asDisplay (void* display)
{
    return static_cast<::Display*> (display);
}

::Window asWindow (void* nativeWindow)
{
    // A native window handle carries the X window id, so it passes through a pointer-sized
    // integer.
    return (::Window) (juce::pointer_sized_uint) nativeWindow;
}
} // namespace

// JUCE binds its X functions when its window system starts.
OtherXClient::OtherXClient()
    : display ((juce::XWindowSystem::getInstance(), juce::X11Symbols::getInstance()->xOpenDisplay (nullptr)))
{
}

OtherXClient::~OtherXClient()
{
    // xOpenDisplay returns null when no server could be reached, and then there is nothing to
    // close.
    if (display != nullptr)
        juce::X11Symbols::getInstance()->xCloseDisplay (asDisplay (display));
}

void OtherXClient::sendExpose (void* nativeWindow, int width, int height)
{
    // The event starts zero-filled, so the exposed area starts at the origin.
    XEvent event {};
    event.xexpose.type = Expose;
    event.xexpose.window = asWindow (nativeWindow);
    event.xexpose.width = width;
    event.xexpose.height = height;

    auto* x = juce::X11Symbols::getInstance();
    x->xSendEvent (asDisplay (display), event.xexpose.window, False, ExposureMask, &event);
    // xSync returns once the server has processed the send, which sendExpose promises.
    x->xSync (asDisplay (display), False);
}

bool OtherXClient::trapOwnError()
{
    auto* x = juce::X11Symbols::getInstance();
    trappingDisplay = asDisplay (display);
    const auto before = ownErrors.load();

    // The handler is swapped in just for one request on the None window, which fails.
    // xGetWindowAttributes waits for its reply, so the error is handled before the old handler
    // goes back.
    const auto previous = x->xSetErrorHandler (countError);
    XWindowAttributes attributes {};
    x->xGetWindowAttributes (asDisplay (display), None, &attributes);
    x->xSetErrorHandler (previous);

    // Comparing against the earlier count reports only an error raised by this call.
    return ownErrors.load() > before;
}

int OtherXClient::othersErrorsTrapped() noexcept
{
    return othersErrors.load();
}

void* OtherXClient::createWindow (void* parent, int width, int height)
{
    auto* x = juce::X11Symbols::getInstance();
    // A null parent places the window on the root window.
    const auto parentWindow = parent != nullptr ? asWindow (parent) : x->xDefaultRootWindow (asDisplay (display));

    XSetWindowAttributes attributes {};
    // Depth and visual come from the parent, with no border and no attributes in the mask.
    const auto window = x->xCreateWindow (asDisplay (display), parentWindow, 0, 0, (unsigned int) width, (unsigned int) height,
                                          0, CopyFromParent, InputOutput, nullptr, 0, &attributes);
    x->xMapWindow (asDisplay (display), window);
    return (void*) window;
}

void OtherXClient::destroyWindow (void* nativeWindow)
{
    juce::X11Symbols::getInstance()->xDestroyWindow (asDisplay (display), asWindow (nativeWindow));
}

void OtherXClient::focus (void* nativeWindow)
{
    juce::X11Symbols::getInstance()->xSetInputFocus (asDisplay (display), asWindow (nativeWindow), RevertToParent, CurrentTime);
}

void OtherXClient::sendXEmbed (void* nativeWindow, XEmbedMessage message)
{
    auto* x = juce::X11Symbols::getInstance();

    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = asWindow (nativeWindow);
    // False makes the server create the _XEMBED atom if it does not exist yet.
    event.xclient.message_type = x->xInternAtom (asDisplay (display), "_XEMBED", False);
    event.xclient.format = 32;
    // Format 32 carries longs: a timestamp first, then the message code.
    event.xclient.data.l[0] = CurrentTime;
    event.xclient.data.l[1] = (long) message;

    x->xSendEvent (asDisplay (display), event.xclient.window, False, NoEventMask, &event);
    // xFlush sends without waiting for the server, unlike the xSync in sendExpose.
    x->xFlush (asDisplay (display));
}

void OtherXClient::makeWindowManagerAtoms()
{
    // Interning each name with False creates the atom on the server if it is missing.
    for (const auto* name : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "WM_CHANGE_STATE", "WM_STATE",
                              "_NET_WM_PING", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN",
                              "_NET_FRAME_EXTENTS" })
        juce::X11Symbols::getInstance()->xInternAtom (asDisplay (display), name, False);
}

void OtherXClient::sync()
{
    juce::X11Symbols::getInstance()->xSync (asDisplay (display), False);
}
