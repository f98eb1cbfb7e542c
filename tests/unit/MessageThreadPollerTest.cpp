/*
 * Tests MessageThreadPoller, which runs the function it was built with from timerCallback only
 * when request has been called since the last run; the tests call timerCallback by hand, and the
 * last test lets the real message loop tick it.
 */
#include "processor/MessageThreadPoller.h"

#include <gtest/gtest.h>

using Tavrix::rt::MessageThreadPoller;

TEST (MessageThreadPoller, RequestsBetweenTicksCollapseIntoOneCall)
{
    int calls = 0;
    MessageThreadPoller poller ([&] { ++calls; });

    poller.timerCallback();
    EXPECT_EQ (calls, 0) << "a tick with no request runs nothing";

    poller.request();
    poller.request();
    poller.request();
    poller.timerCallback();
    poller.timerCallback();
    EXPECT_EQ (calls, 1);
}

TEST (MessageThreadPoller, RequestDuringTheFunctionRunsOnceMoreOnTheNextTick)
{
    int calls = 0;
    MessageThreadPoller* self = nullptr;
    // The lambda captures self by reference, so it sees the poller's address, set on the next
    // line, before any tick can run it.
    MessageThreadPoller poller ([&] { if (++calls == 1) self->request(); });
    self = &poller;

    poller.request();
    poller.timerCallback();
    poller.timerCallback();
    poller.timerCallback();
    EXPECT_EQ (calls, 2);
}

TEST (MessageThreadPoller, CancelDropsAPendingRequest)
{
    int calls = 0;
    MessageThreadPoller poller ([&] { ++calls; });

    poller.request();
    poller.cancel();
    poller.timerCallback();
    EXPECT_EQ (calls, 0);
}

TEST (MessageThreadPoller, DestroyingWithARequestPendingRunsNothing)
{
    int calls = 0;
    {
        MessageThreadPoller poller ([&] { ++calls; });
        poller.startTimer (1);
        poller.request();
    }
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (calls, 0);
}
