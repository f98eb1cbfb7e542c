// Speaks to X: JUCE hands its X headers only to files that ask.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "XQueryErrorTrap.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace TavUI
{
namespace
{
// The display hooks JUCE's X bindings do not carry, from the libX11 JUCE loaded: the plug-in
// links no X library.
struct XlibDisplayHooks
{
    using WireToError = int (*) (::Display*, void*, void*);

    XlibDisplayHooks()
    {
        if (library.open ("libX11.so.6"))
        {
            setWireToError = reinterpret_cast<decltype (setWireToError)> (library.getFunction ("XESetWireToError"));
            nextRequest = reinterpret_cast<decltype (nextRequest)> (library.getFunction ("XNextRequest"));
        }
    }

    static const XlibDisplayHooks& get()
    {
        static const XlibDisplayHooks hooks;
        return hooks;
    }

    bool exist() const noexcept   { return setWireToError != nullptr && nextRequest != nullptr; }

    juce::DynamicLibrary library;
    WireToError (*setWireToError) (::Display*, int errorCode, WireToError) = nullptr;
    unsigned long (*nextRequest) (::Display*) = nullptr;
};

// The display's lock is held while a trap lives, so there is at most one at a time.
XQueryErrorTrap* activeTrap = nullptr;
} // namespace

XQueryErrorTrap::XQueryErrorTrap (_XDisplay* displayToTrap)
    : display (displayToTrap)
{
    const auto& hooks = XlibDisplayHooks::get();

    if (! hooks.exist() || activeTrap != nullptr)
        return;

    firstSerial = hooks.nextRequest (display);
    previousBadWindow = hooks.setWireToError (display, BadWindow, catchQueryError);
    previousBadDrawable = hooks.setWireToError (display, BadDrawable, catchQueryError);
    activeTrap = this;
    set = true;
}

XQueryErrorTrap::~XQueryErrorTrap()
{
    if (! set)
        return;

    const auto& hooks = XlibDisplayHooks::get();
    hooks.setWireToError (display, BadDrawable, previousBadDrawable);
    hooks.setWireToError (display, BadWindow, previousBadWindow);
    activeTrap = nullptr;
}

// Xlib drops an error whose hook returns False; True hands it on to the error handler.
int XQueryErrorTrap::catchQueryError (_XDisplay* display, void* errorEvent, void* wireError)
{
    const auto& error = *static_cast<XErrorEvent*> (errorEvent);
    auto* trap = activeTrap;

    if (trap == nullptr || trap->display != display)
        return True;

    if (error.serial >= trap->firstSerial)
        return False;

    const auto previous = trap->previousFor (error.error_code);
    return previous != nullptr ? previous (display, errorEvent, wireError) : True;
}

XQueryErrorTrap::WireToError XQueryErrorTrap::previousFor (int errorCode) const noexcept
{
    return errorCode == BadWindow ? previousBadWindow : previousBadDrawable;
}
} // namespace TavUI
