// The X calls go through JUCE's own bindings, so the tests link nothing new.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "OtherXClient.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>

namespace
{
std::atomic<::Display*> trappingDisplay { nullptr };
std::atomic<int> ownErrors { 0 };
std::atomic<int> othersErrors { 0 };

int countError (::Display* display, XErrorEvent*)
{
    ++(display == trappingDisplay.load() ? ownErrors : othersErrors);
    return 0;
}

::Display* asDisplay (void* display)
{
    return static_cast<::Display*> (display);
}
} // namespace

OtherXClient::OtherXClient()
    : display (juce::X11Symbols::getInstance()->xOpenDisplay (nullptr))
{
}

OtherXClient::~OtherXClient()
{
    if (display != nullptr)
        juce::X11Symbols::getInstance()->xCloseDisplay (asDisplay (display));
}

void OtherXClient::sendExpose (void* nativeWindow, int width, int height)
{
    XEvent event {};
    event.xexpose.type = Expose;
    event.xexpose.window = (::Window) (juce::pointer_sized_uint) nativeWindow;
    event.xexpose.width = width;
    event.xexpose.height = height;

    auto* x = juce::X11Symbols::getInstance();
    x->xSendEvent (asDisplay (display), event.xexpose.window, False, ExposureMask, &event);
    x->xSync (asDisplay (display), False);
}

bool OtherXClient::trapOwnError()
{
    auto* x = juce::X11Symbols::getInstance();
    trappingDisplay = asDisplay (display);
    const auto before = ownErrors.load();

    const auto previous = x->xSetErrorHandler (countError);
    XWindowAttributes attributes {};
    x->xGetWindowAttributes (asDisplay (display), None, &attributes);
    x->xSetErrorHandler (previous);

    return ownErrors.load() > before;
}

int OtherXClient::othersErrorsTrapped() noexcept
{
    return othersErrors.load();
}
