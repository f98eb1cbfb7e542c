// Speaks to X: JUCE hands its X headers only to files that ask.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "HostWindowErrorFilter.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace TavUI
{
#if JUCE_LINUX || JUCE_BSD
namespace
{
// What JUCE's requests meet when a host's window goes under them: the window or drawable is gone
// (BadWindow, BadDrawable), a graphics context made on it failed and is freed (BadGC), or the
// window to focus is no longer viewable (BadMatch).
constexpr std::array<int, 4> hostWindowErrorCodes { BadWindow, BadDrawable, BadGC, BadMatch };

using WireToError = int (*) (::Display*, void* errorEvent, void* wireError);

// Xlib drops an error whose wire-to-error hook returns False, before any error handler sees it.
int dropError (::Display*, void*, void*)
{
    return False;
}

// XESetWireToError, which JUCE's X bindings do not carry, from the libX11 JUCE loaded: the
// plug-in links no X library.
struct WireToErrorHooks
{
    WireToErrorHooks()
    {
        if (library.open ("libX11.so.6"))
            set = reinterpret_cast<decltype (set)> (library.getFunction ("XESetWireToError"));
    }

    juce::DynamicLibrary library;
    WireToError (*set) (::Display*, int errorCode, WireToError) = nullptr;
};
} // namespace
#endif

bool filterHostWindowErrors()
{
   #if JUCE_LINUX || JUCE_BSD
    static const WireToErrorHooks hooks;
    auto* display = juce::XWindowSystem::getInstance()->getDisplay();

    if (display == nullptr || hooks.set == nullptr)
        return false;

    // Set on every call, under the display's own lock, which the setter takes: a display JUCE
    // opened anew, even at the same address, starts with Xlib's hooks, which only hand each error
    // on, so none of them needs keeping, and setting ours again changes nothing.
    for (const auto code : hostWindowErrorCodes)
        hooks.set (display, code, dropError);

    return true;
   #else
    return false;
   #endif
}
} // namespace TavUI
