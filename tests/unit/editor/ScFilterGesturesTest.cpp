/*
 * Tests ScFilterGestures, which turns press, drag, release, wheel and double-click into parameter
 * writes through four callbacks. The callbacks read the hertz value, write it, begin a gesture and
 * end it. FakeBinding logs each write as "s" and each gesture as a pair of brackets, so the tests
 * can check that the writes fall inside matching begin and end calls.
 */
#include "editor/sidechain/ScFilterGestures.h"

#include <gtest/gtest.h>

namespace
{
// A bound parameter as the editor's callbacks present it: hertz in and out, with every write
// and gesture recorded.
struct FakeBinding
{
    explicit FakeBinding (float initialHz) : hz (initialHz) {}

    ScFilterGestures::Callbacks callbacks()
    {
        // The fake's callbacks, in order: read hz, store and log a write, log "(" and log ")".
        return { [this] { return hz; },
                 [this] (float v) { hz = v; writes.push_back (v); events += "s"; },
                 [this] { events += "("; },
                 [this] { events += ")"; } };
    }

    float hz;
    std::vector<float> writes;
    std::string events;
};
} // namespace

TEST (ScFilterGestures, DragWritesInsideOneGestureFromThePressValue)
{
    FakeBinding binding (120.0f);
    ScFilterGestures gestures (ScFilterSettings::highPass());
    gestures.setCallbacks (binding.callbacks());

    gestures.press();
    EXPECT_TRUE (gestures.isDragging());
    // Starting from 120 Hz, with one 1 Hz step per 2.5 pixels: 5 px gives 122, 10 px gives 124,
    // and 10 px with Shift (one step per 5 px) gives 122.
    gestures.drag (5.0f, 0.0f, false);
    gestures.drag (10.0f, 0.0f, false);     // measured from the press, not from the last drag
    gestures.drag (10.0f, 0.0f, true);
    gestures.drag (0.0f, 300.0f, false);    // far down: below 10 Hz is off
    gestures.release();

    EXPECT_FALSE (gestures.isDragging());
    // All four drag writes fall inside the single gesture opened by press() and closed by
    // release().
    EXPECT_EQ (binding.writes, (std::vector<float> { 122.0f, 124.0f, 122.0f, 0.0f }));
    EXPECT_EQ (binding.events, "(ssss)");
    EXPECT_EQ (scFilterValueText (gestures.getSettings(), binding.hz), "SC HPF: OFF");
}

TEST (ScFilterGestures, WheelAndDoubleClickEachMakeOneGesture)
{
    FakeBinding binding (0.0f);
    ScFilterGestures gestures (ScFilterSettings::lowPass());
    gestures.setCallbacks (binding.callbacks());

    // The low-pass starts off at 0 Hz. A wheel step down starts from 20000 Hz, the range end next
    // to off, and moves 5 steps of 100 Hz to 19500. Shift moves one step, so the next call gives
    // 19600. A double-click switches the filter off.
    gestures.wheel (-0.2f, false);
    EXPECT_FLOAT_EQ (binding.hz, 19500.0f);
    gestures.wheel (0.2f, true);
    EXPECT_FLOAT_EQ (binding.hz, 19600.0f);
    gestures.doubleClick();
    EXPECT_FLOAT_EQ (binding.hz, 0.0f);

    EXPECT_EQ (binding.events, "(s)(s)(s)");
}

// With no callbacks set, currentValue() reads 0 and every gesture runs without a call. The test
// passes if nothing crashes.
TEST (ScFilterGestures, MissingCallbacksAreSkipped)
{
    ScFilterGestures gestures (ScFilterSettings::highPass());
    EXPECT_FLOAT_EQ (gestures.currentValue(), 0.0f);

    gestures.press();
    gestures.drag (10.0f, 0.0f, false);
    gestures.release();
    gestures.wheel (1.0f, false);
    gestures.doubleClick();
    SUCCEED();
}
