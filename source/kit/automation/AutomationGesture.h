#pragma once

#include <optional>

// The key chord with which an AAX host user takes a control for the host's own parameter
// gestures: Ctrl with a Windows key and the left button, no Shift, no other button.
namespace tavAaxAutomation
{
// The operating system's asynchronous key and button states, read at the time of the call,
// independent of the event queue.
struct KeyStates
{
    bool ctrl = false;
    bool leftWindows = false;
    bool rightWindows = false;
    bool shift = false;
    bool alt = false;
    bool leftButton = false;
    bool rightButton = false;
    bool middleButton = false;
};

// From the operating system where it has them (Windows); elsewhere nothing is held. A test may
// put states of its own in their place, and hand back to the operating system with nullopt.
KeyStates currentKeyStates();
void setKeyStatesForTests (std::optional<KeyStates> states);

// 0: no gesture; 1: the chord is held; 2: held together with Alt. Callers only test for non-zero.
int gestureFromKeyStates (const KeyStates& states) noexcept;
int isAutomationGesture();
} // namespace tavAaxAutomation
