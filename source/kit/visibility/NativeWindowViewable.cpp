// The one file that speaks to X: JUCE hands its X headers and bindings only to files that ask.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "NativeWindowViewable.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace TavUI
{
bool isNativeWindowViewable (void* nativeHandle)
{
   #if JUCE_LINUX || JUCE_BSD
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    auto* display = windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;

    if (display == nullptr || nativeHandle == nullptr)
        return true;

    juce::XWindowSystemUtilities::ScopedXLock lock;
    XWindowAttributes attributes {};

    // The server answers IsViewable only when the window and all its ancestors are mapped.
    if (juce::X11Symbols::getInstance()->xGetWindowAttributes (display, (::Window) (juce::pointer_sized_uint) nativeHandle,
                                                               &attributes) == 0)
        return false;

    return attributes.map_state == IsViewable;
   #else
    juce::ignoreUnused (nativeHandle);
    return true;
   #endif
}
} // namespace TavUI
