// The X calls go through JUCE's own bindings, so the tests link nothing new.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "JucesXRequests.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace jucesXRequests
{
namespace
{
// An atom no client makes.
constexpr Atom unknownAtom = 0x1ffffff0;

// This is reset before each trap, so that only an error raised inside it counts.
int trappedErrorCode = 0;

// The handler only records the code; its return value is not used by Xlib.
int trapError (::Display*, XErrorEvent* error)
{
    trappedErrorCode = error->error_code;
    return 0;
}

::Display* jucesDisplay()
{
    return juce::XWindowSystem::getInstance()->getDisplay();
}

::Window asWindow (void* nativeWindow)
{
    // An X window id is an integer, carried in pointer form by JUCE's native handle.
    return (::Window) (juce::pointer_sized_uint) nativeWindow;
}

// The serial of the next request: Xlib's NextRequest macro, which reads the display directly.
unsigned long nextRequest()
{
    // The request counter lives in the shared display, so it is read under JUCE's X lock.
    juce::XWindowSystemUtilities::ScopedXLock lock;
    return NextRequest (jucesDisplay());
}
} // namespace

unsigned long sentBy (const std::function<void()>& action)
{
    const auto before = nextRequest();
    action();
    // Unsigned subtraction gives the right count even if the serial wraps during the action.
    return nextRequest() - before;
}

void askWindowAttributes (void* nativeWindow)
{
    juce::XWindowSystemUtilities::ScopedXLock lock;
    XWindowAttributes attributes {};
    // Fetching attributes is a round trip, so the request has been answered on return.
    juce::X11Symbols::getInstance()->xGetWindowAttributes (jucesDisplay(), asWindow (nativeWindow), &attributes);
}

void drawOn (void* nativeWindow)
{
    auto* x = juce::X11Symbols::getInstance();
    juce::XWindowSystemUtilities::ScopedXLock lock;

    // The context is freed at once; the sync makes any error for either request arrive before
    // returning.
    auto* context = x->xCreateGC (jucesDisplay(), asWindow (nativeWindow), 0, nullptr);
    x->xFreeGC (jucesDisplay(), context);
    x->xSync (jucesDisplay(), False);
}

void focus (void* nativeWindow)
{
    auto* x = juce::X11Symbols::getInstance();
    juce::XWindowSystemUtilities::ScopedXLock lock;

    x->xSetInputFocus (jucesDisplay(), asWindow (nativeWindow), RevertToParent, CurrentTime);
    x->xSync (jucesDisplay(), False);
}

bool trapAsJuceDoes()
{
    auto* x = juce::X11Symbols::getInstance();
    juce::XWindowSystemUtilities::ScopedXLock lock;

    trappedErrorCode = 0;
    // The previous handler is kept to be put back after the sync.
    const auto previous = x->xSetErrorHandler (trapError);

    // Xlib returns a null name on failure, and only a returned name is freed.
    if (auto* name = x->xGetAtomName (jucesDisplay(), unknownAtom))
        x->xFree (name);

    // The sync delivers the error while trapError is still installed.
    x->xSync (jucesDisplay(), False);
    x->xSetErrorHandler (previous);
    return trappedErrorCode == BadAtom;
}
} // namespace jucesXRequests
