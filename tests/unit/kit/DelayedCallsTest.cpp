/*
 * Tests DelayedCalls, which runs each callback once on the message loop after its delay. The tests
 * cover the order in which calls run, that pending calls are dropped with their owner or by
 * cancelAll, and that a call may schedule another call or delete its owner.
 */
#include "KitTestSupport.h"

#include "kit/timing/DelayedCalls.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

TEST (DelayedCalls, EachCallRunsOnceAfterItsDelayInTheOrderTheyFall)
{
    DelayedCalls calls;
    std::vector<int> ran;
    calls.callAfter (60, [&] { ran.push_back (60); });
    calls.callAfter (1, [&] { ran.push_back (1); });
    calls.callAfter (1, [&] { ran.push_back (2); });
    EXPECT_EQ (calls.numPending(), 3);
    EXPECT_TRUE (ran.empty()) << "nothing runs before the message loop does";

    ASSERT_TRUE (kitTest::pumpUntil ([&] { return ran.size() == 3; }));
    // The two 1 ms calls run before the 60 ms one and keep the order in which they were scheduled.
    EXPECT_EQ (ran, (std::vector<int> { 1, 2, 60 }));
    EXPECT_EQ (calls.numPending(), 0);

    juce::MessageManager::getInstance()->runDispatchLoopUntil (100);
    EXPECT_EQ (ran.size(), 3u) << "no call runs twice";
}

// What a pending call holds goes when its owner does, or when the owner cancels: nothing of it is
// left for the message loop (or the end of the program) to find.
TEST (DelayedCalls, PendingCallsGoWithTheirOwnerOrOnCancelAndNeverRun)
{
    auto held = std::make_shared<int> (0);
    bool ran = false;

    {
        DelayedCalls calls;
        calls.callAfter (1, [held, &ran] { ran = true; });
        // The lambda's copy of held is its second owner. A count of 2 shows that the pending call
        // keeps its callback, and the count of 1 afterwards shows that destroying the owner
        // released it.
        EXPECT_EQ (held.use_count(), 2);
    }
    EXPECT_EQ (held.use_count(), 1);

    DelayedCalls calls;
    calls.callAfter (1, [held, &ran] { ran = true; });
    calls.callAfter (1, [held, &ran] { ran = true; });
    calls.cancelAll();
    EXPECT_EQ (held.use_count(), 1);
    EXPECT_EQ (calls.numPending(), 0);

    juce::MessageManager::getInstance()->runDispatchLoopUntil (100);
    EXPECT_FALSE (ran);
}

TEST (DelayedCalls, ACallMayScheduleAnotherOrEndItsOwner)
{
    auto calls = std::make_unique<DelayedCalls>();
    int runs = 0;

    calls->callAfter (1, [&]
    {
        ++runs;
        calls->callAfter (1, [&]
        {
            ++runs;
            // The owner is deleted from inside its own running call. The wait ends when calls is
            // null, with exactly two runs.
            calls.reset();
        });
    });

    ASSERT_TRUE (kitTest::pumpUntil ([&] { return calls == nullptr; }));
    EXPECT_EQ (runs, 2);
}
