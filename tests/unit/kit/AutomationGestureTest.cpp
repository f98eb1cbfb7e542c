/*
 * Checks how gestureFromKeyStates maps held keys and buttons to a gesture. It returns 0 for none,
 * 1 for Ctrl with either Windows key, and 2 when Alt is added to that chord. Shift, the right
 * button or the middle button cancels the chord, and the left button makes no difference.
 * isAutomationGesture reads currentKeyStates, which setKeyStatesForTests overrides until it is
 * reset with std::nullopt.
 */
#include "kit/automation/AutomationGesture.h"

#include <gtest/gtest.h>

namespace AutomationGestureTest
{
using namespace tavAaxAutomation;

TEST (AutomationGesture, CtrlWithAWindowsKeyWithoutShiftOrOtherButtons)
{
    // The lambda is invoked at once, giving a const base chord that each case copies and changes.
    const auto chord = [] { KeyStates s; s.ctrl = true; s.leftWindows = true; s.leftButton = true; return s; }();

    struct Case { const char* name; KeyStates states; int gesture; };
    const Case cases[] {
        { "nothing held", KeyStates(), 0 },
        { "chord", chord, 1 },
        { "chord with the right Windows key", [&] { auto s = chord; s.leftWindows = false; s.rightWindows = true; return s; }(), 1 },
        { "chord without the left button", [&] { auto s = chord; s.leftButton = false; return s; }(), 1 },
        { "chord with Alt", [&] { auto s = chord; s.alt = true; return s; }(), 2 },
        { "no Ctrl", [&] { auto s = chord; s.ctrl = false; return s; }(), 0 },
        { "no Windows key", [&] { auto s = chord; s.leftWindows = false; return s; }(), 0 },
        { "with Shift", [&] { auto s = chord; s.shift = true; return s; }(), 0 },
        { "with Shift and Alt", [&] { auto s = chord; s.shift = true; s.alt = true; return s; }(), 0 },
        { "right button down", [&] { auto s = chord; s.rightButton = true; return s; }(), 0 },
        { "middle button down", [&] { auto s = chord; s.middleButton = true; return s; }(), 0 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (gestureFromKeyStates (c.states), c.gesture) << c.name;
}

TEST (AutomationGesture, NothingIsHeldHereUnlessATestSaysSo)
{
    // Without an override no gesture is reported.
    EXPECT_EQ (isAutomationGesture(), 0);

    KeyStates chord;
    // Chained assignment sets Ctrl, the right Windows key and Alt, so the chord with Alt gives 2.
    chord.ctrl = chord.rightWindows = chord.alt = true;
    setKeyStatesForTests (chord);
    EXPECT_EQ (isAutomationGesture(), 2);

    setKeyStatesForTests (std::nullopt);
    EXPECT_EQ (isAutomationGesture(), 0);
    // After the reset, the reported state no longer shows the left button held.
    EXPECT_FALSE (currentKeyStates().leftButton);
}
} // namespace AutomationGestureTest
