/*
 * Tests SizeLogic, which holds a chosen, a pending and a current scale percent for a window whose
 * host may or may not apply a requested size. Each test calls request with a percent, whether the
 * user asked, a millisecond time and a fits-display check. It then calls tick with the percent the
 * host shows (0 for none of them) and the time. The tick result names a percent to save, to revert
 * to or to shrink to, with 0 meaning nothing.
 */
#include "kit/rescale/SizeLogic.h"

#include <gtest/gtest.h>

namespace SizeLogicTest
{
using namespace tavRescale;

namespace
{
// Accepts every percent, so no tick driven with it reports a shrink.
const FitsDisplay fitsAll = [] (int) { return true; };

// A laptop screen of 1366 x 768: 100 % fits, 150 % does not.
const FitsDisplay fitsLaptop = [] (int percent)
{
    // Passes percentFits the display area 0, 0, 1366 x 768, the size 896 x 384 and a factor of
    // 1.0.
    return percentFits (percent, { 0, 0, 1366, 768 }, { 896, 384 }, 1.0);
};

// A size logic whose host has confirmed a percent, at time t = 0.
SizeLogic confirmedAt (int percent)
{
    // The request is not from the user, so confirming it saves nothing. The ticks at 0 and 200 are
    // the two matching ticks, which leave the current percent at percent and nothing pending.
    SizeLogic logic (percent);
    logic.request (percent, false, 0, fitsAll);
    logic.tick (percent, 0, fitsAll);
    logic.tick (percent, 200, fitsAll);
    return logic;
}
} // namespace

TEST (SizeLogic, TheStoredChoiceIsValidated)
{
    EXPECT_EQ (SizeLogic (150).getChosenPercent(), 150);
    // The stored 120 is not accepted and falls back to 100, as 0 does on the next line.
    EXPECT_EQ (SizeLogic (120).getChosenPercent(), 100);
    EXPECT_EQ (SizeLogic (0).getChosenPercent(), 100);
    EXPECT_EQ (SizeLogic (0).getCurrentPercent(), 0) << "no size seen before the first tick";
}

TEST (SizeLogic, APickIsConfirmedOnlyOnTheSecondMatchingTickAndSavedOnlyThen)
{
    auto logic = confirmedAt (100);
    ASSERT_EQ (logic.getCurrentPercent(), 100);

    EXPECT_EQ (logic.request (200, true, 1000, fitsAll), 200);

    // Trace: the pick is requested at 1000. At 1100 the host still shows 100, so this tick is no
    // match. 1200 is the first matching tick, and 1400 the second, which confirms 200 and saves it
    // as the new choice.
    auto result = logic.tick (100, 1100, fitsAll);
    EXPECT_EQ (result.savePercent, 0) << "the host still shows the old size";

    result = logic.tick (200, 1200, fitsAll);
    EXPECT_EQ (result.savePercent, 0) << "one matching tick is not enough";
    EXPECT_EQ (logic.getChosenPercent(), 100);
    EXPECT_EQ (logic.getPendingPercent(), 200);

    result = logic.tick (200, 1400, fitsAll);
    EXPECT_EQ (result.savePercent, 200);
    EXPECT_EQ (logic.getChosenPercent(), 200);
    EXPECT_EQ (logic.getCurrentPercent(), 200);
    EXPECT_EQ (logic.getPendingPercent(), 0);

    EXPECT_EQ (logic.tick (200, 1600, fitsAll).savePercent, 0) << "saved once";
}

TEST (SizeLogic, AMatchThatIsInterruptedStartsCountingAgain)
{
    auto logic = confirmedAt (100);
    logic.request (150, true, 1000, fitsAll);

    // The 0 at 1400 breaks the run, so 1600 counts as the first match again and only 1800
    // confirms.
    logic.tick (150, 1200, fitsAll);
    logic.tick (0, 1400, fitsAll);
    EXPECT_EQ (logic.tick (150, 1600, fitsAll).savePercent, 0);
    EXPECT_EQ (logic.tick (150, 1800, fitsAll).savePercent, 150);
}

TEST (SizeLogic, ARequestNotFromTheUserIsConfirmedButNeverSaved)
{
    SizeLogic logic (150);
    logic.request (150, false, 0, fitsAll);
    logic.tick (150, 200, fitsAll);

    EXPECT_EQ (logic.tick (150, 400, fitsAll).savePercent, 0);
    EXPECT_EQ (logic.getCurrentPercent(), 150);
}

TEST (SizeLogic, ARefusedRequestIsDroppedAfter1500MsAndTheHostAskedBack)
{
    auto logic = confirmedAt (100);
    logic.request (200, true, 10'000, fitsAll);

    // The window kept its size: the host shows none of the sizes.
    for (juce::uint32 t = 10'200; t < 11'500; t += 200)
    {
        // These ticks run from 10'200 to 11'400, at most 1400 ms after the request, so it is still
        // pending.
        const auto result = logic.tick (0, t, fitsAll);
        EXPECT_EQ (result.revertPercent, 0) << t;
        EXPECT_EQ (logic.getPendingPercent(), 200) << t;
    }

    // At 11'500 exactly 1500 ms have passed. The request is dropped and the host is asked back to
    // the current 100.
    const auto result = logic.tick (0, 11'500, fitsAll);
    EXPECT_EQ (result.revertPercent, 100);
    EXPECT_EQ (result.savePercent, 0);
    EXPECT_EQ (logic.getPendingPercent(), 0);
    EXPECT_EQ (logic.getChosenPercent(), 100) << "the stored choice is not changed";
    EXPECT_FALSE (logic.isPendingFromUser());
}

TEST (SizeLogic, AHostThatShowsAnotherSizeBecomesTheCurrentOneWhenTheRequestIsDropped)
{
    auto logic = confirmedAt (100);
    logic.request (200, true, 0, fitsAll);

    // The host shows 150, which is neither the pending 200 nor the current 100. At 1500 ms the
    // drop reports 150 as the percent to revert to and takes it as current.
    EXPECT_EQ (logic.tick (150, 1500, fitsAll).revertPercent, 150);
    EXPECT_EQ (logic.getCurrentPercent(), 150);
}

TEST (SizeLogic, TheTimeoutHoldsAcrossTheWrapOfTheMillisecondCounter)
{
    auto logic = confirmedAt (100);
    // start is 100 below the largest 32-bit value, so start + 1000u wraps to 899. The elapsed time
    // must still come out as 1000, and reach 1500 only at start + 1500u.
    const juce::uint32 start = 0xffffffffu - 100u;
    logic.request (200, true, start, fitsAll);

    EXPECT_EQ (logic.tick (0, start + 1000u, fitsAll).revertPercent, 0);
    EXPECT_EQ (logic.tick (0, start + 1500u, fitsAll).revertPercent, 100);
}

TEST (SizeLogic, ASizeThatNoLongerFitsShrinksOnceAndIsNeverSaved)
{
    // A stored 150 is asked for before the window shows (every size fits then) ...
    SizeLogic logic (150);
    EXPECT_EQ (logic.request (logic.getChosenPercent(), false, 0, fitsAll), 150);

    // ... and once the host shows it on a laptop screen, it shrinks to the largest fitting size.
    EXPECT_EQ (logic.tick (150, 200, fitsLaptop).shrinkPercent, 0);
    auto result = logic.tick (150, 400, fitsLaptop);
    EXPECT_EQ (result.shrinkPercent, 100);
    EXPECT_EQ (result.savePercent, 0);
    EXPECT_TRUE (logic.isAutoShrunk());

    // These two matching ticks confirm the shrunk 100 without saving it.
    logic.tick (100, 600, fitsLaptop);
    result = logic.tick (100, 800, fitsLaptop);
    EXPECT_EQ (result.savePercent, 0) << "an automatic shrink is never saved";
    EXPECT_EQ (result.shrinkPercent, 0);
    EXPECT_EQ (logic.getCurrentPercent(), 100);
    EXPECT_FALSE (logic.isAutoShrunk()) << "the shown size fits again";
}

TEST (SizeLogic, AHostThatRefusesTheShrinkIsNotAskedAgainAndAgain)
{
    SizeLogic logic (200);
    logic.request (200, false, 0, fitsAll);
    logic.tick (200, 200, fitsLaptop);
    // The shrink is requested at 400, so it is dropped at 1900. The ticks then run on to 4000 to
    // show that no later tick asks for the shrink again, although 200 still does not fit.
    ASSERT_EQ (logic.tick (200, 400, fitsLaptop).shrinkPercent, 100);

    // The host stays at 200 %: the request is dropped and the host asked back, with no new shrink.
    for (juce::uint32 t = 600; t <= 4000; t += 200)
        EXPECT_EQ (logic.tick (200, t, fitsLaptop).shrinkPercent, 0) << t;

    EXPECT_EQ (logic.getCurrentPercent(), 200);
}

TEST (SizeLogic, SeventyFiveIsNeverShrunkAndIsTheFloorWhenNothingFits)
{
    const FitsDisplay fitsNothing = [] (int) { return false; };

    SizeLogic logic (150);
    logic.request (150, false, 0, fitsAll);
    logic.tick (150, 200, fitsNothing);
    // With nothing fitting, the shrink goes straight to the 75 floor.
    EXPECT_EQ (logic.tick (150, 400, fitsNothing).shrinkPercent, 75);

    logic.tick (75, 600, fitsNothing);
    logic.tick (75, 800, fitsNothing);
    EXPECT_EQ (logic.getCurrentPercent(), 75);
    // 75 is confirmed at 800 and is not shrunk, even though fitsNothing says it does not fit.
    EXPECT_EQ (logic.tick (75, 1000, fitsNothing).shrinkPercent, 0);
}

TEST (SizeLogic, TheSizeToReapplyIsPendingThenCurrentThenChosen)
{
    SizeLogic logic (150);
    // Before any request or tick there is no pending or current percent, so the chosen 150 is
    // used.
    EXPECT_EQ (logic.percentToReapply(), 150);

    logic.request (150, false, 0, fitsAll);
    logic.tick (150, 200, fitsAll);
    logic.tick (150, 400, fitsAll);
    EXPECT_EQ (logic.percentToReapply(), 150);

    logic.request (75, true, 600, fitsAll);
    // The user's pending 75 wins over the current 150.
    EXPECT_EQ (logic.percentToReapply(), 75);
}
} // namespace SizeLogicTest
