/*
 * Reads the current key and mouse-button states, or the ones a test has put in their place, and
 * decides whether they form the automation chord; isAutomationGesture combines the two steps for
 * callers.
 */
#include "AutomationGesture.h"

#include <juce_core/juce_core.h>

#if JUCE_WINDOWS
 #ifndef NOMINMAX
  #define NOMINMAX
 #endif
 #include <windows.h>
#endif

namespace tavAaxAutomation
{
namespace
{
// While this holds a value, currentKeyStates returns it instead of asking the operating system.
std::optional<KeyStates> statesForTests;

#if JUCE_WINDOWS
bool isDown (int virtualKey) noexcept
{
    // The high bit of GetAsyncKeyState is set while the key is down at this moment; the low bit,
    // about presses since an earlier call, is ignored.
    return (GetAsyncKeyState (virtualKey) & 0x8000) != 0;
}

KeyStates operatingSystemKeyStates()
{
    KeyStates states;
    // VK_CONTROL, VK_SHIFT and VK_MENU report the key on either side of the keyboard.
    states.ctrl = isDown (VK_CONTROL);
    states.leftWindows = isDown (VK_LWIN);
    states.rightWindows = isDown (VK_RWIN);
    states.shift = isDown (VK_SHIFT);
    states.alt = isDown (VK_MENU);
    states.leftButton = isDown (VK_LBUTTON);
    states.rightButton = isDown (VK_RBUTTON);
    states.middleButton = isDown (VK_MBUTTON);
    return states;
}
#else
// Only an AAX host takes these gestures, and none runs on this platform.
KeyStates operatingSystemKeyStates()
{
    return {};
}
#endif
} // namespace

KeyStates currentKeyStates()
{
    return statesForTests.has_value() ? *statesForTests : operatingSystemKeyStates();
}

void setKeyStatesForTests (std::optional<KeyStates> states)
{
    statesForTests = states;
}

int gestureFromKeyStates (const KeyStates& states) noexcept
{
    // Example: Ctrl with the left Windows key gives 1, and with Alt as well 2. Adding Shift or the
    // right or middle button gives 0, as does dropping both Windows keys. The left button is not
    // looked at here.
    if (! states.ctrl || ! (states.leftWindows || states.rightWindows) || states.shift
        || states.rightButton || states.middleButton)
        return 0;

    return states.alt ? 2 : 1;
}

int isAutomationGesture()
{
    return gestureFromKeyStates (currentKeyStates());
}
} // namespace tavAaxAutomation
