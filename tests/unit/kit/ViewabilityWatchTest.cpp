#include "HostWindowStandIn.h"
#include "JucesXRequests.h"
#include "KitTestSupport.h"
#include "OtherXClient.h"
#include "XErrorHandler.h"
#include "kit/visibility/NativeWindowViewable.h"
#include "kit/visibility/ViewabilityWatch.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace
{
// A component with a watch that records every change it reports.
struct Watched
{
    Watched()
    {
        component.setSize (200, 100);
    }

    juce::Component component;
    std::vector<bool> changes;
    TavUI::ViewabilityWatch watch { component, [this] (bool viewable) { changes.push_back (viewable); } };
};

// Asks about the window under Xlib's own error handler, as a plug-in does in a host that installs
// none, and ends the process with the answer: 0 not viewable, 2 viewable (Xlib's handler exits with 1).
[[noreturn]] void exitWithViewabilityUnderXlibsHandler (void* nativeHandle)
{
    bool viewable = true;

    {
        const XErrorHandler::ScopedXlibDefault xlibDefault;
        viewable = TavUI::isNativeWindowViewable (nativeHandle);
    }

    std::_Exit (viewable ? 2 : 0);
}

// Asks about the gone window many times under Xlib's own error handler while another thread of
// the host traps errors of its own on a connection of its own, and ends the process with 0 when
// each of that thread's errors reached its own handler, none of the query's did and the handler
// in place after is the one before (Xlib's handler exits with 1 on an error it gets).
[[noreturn]] void exitWithAnotherThreadsErrorTrapsWhileAsking (void* goneWindow)
{
    const XErrorHandler::ScopedXlibDefault xlibDefault;
    const auto handlerBefore = XErrorHandler::current();

    std::atomic<bool> asking { true };
    std::atomic<int> traps { 0 };
    int missed = 0;

    std::thread otherThread ([&]
    {
        OtherXClient client;

        if (! client.isOpen())
            std::_Exit (4);

        while (asking)
        {
            missed += client.trapOwnError() ? 0 : 1;
            ++traps;
        }
    });

    while (traps == 0)
        std::this_thread::yield();

    for (int i = 0; i < 2000; ++i)
        TavUI::isNativeWindowViewable (goneWindow);

    asking = false;
    otherThread.join();

    const auto sameHandler = XErrorHandler::current() == handlerBefore;
    std::fprintf (stderr, "%d of the other thread's %d traps missed its error, its handlers got %d errors of "
                          "other connections, the handler after is %s\n",
                  missed, traps.load(), OtherXClient::othersErrorsTrapped(), sameHandler ? "the one before" : "another");
    std::_Exit (missed == 0 && OtherXClient::othersErrorsTrapped() == 0 && sameHandler ? 0 : 3);
}

// A window made and destroyed again: an id the server no longer knows, as the editor's window
// is after a host destroyed its container first.
void* makeGoneWindow()
{
    juce::Component window;
    window.setSize (50, 50);
    window.addToDesktop (juce::ComponentPeer::windowIsTemporary);
    return window.getWindowHandle();
}

// A window on the desktop that counts how often it is painted.
struct PaintCountingWindow final : juce::Component
{
    PaintCountingWindow()
    {
        setSize (100, 100);
        addToDesktop (juce::ComponentPeer::windowIsTemporary);
        setVisible (true);
    }

    void paint (juce::Graphics& g) override
    {
        g.fillAll (juce::Colours::black);
        ++paints;
    }

    int paints = 0;
};

// Runs the death test's statement in a child that runs the test afresh, with an X connection of
// its own, so that a fault ends only the child.
struct ThreadsafeDeathTests
{
    ThreadsafeDeathTests()   { GTEST_FLAG_SET (death_test_style, "threadsafe"); }
    ~ThreadsafeDeathTests()  { GTEST_FLAG_SET (death_test_style, style); }

    const std::string style = GTEST_FLAG_GET (death_test_style);
};
} // namespace

TEST (ViewabilityWatch, FollowsJuceShowingAndHidingAtOnce)
{
    Watched w;
    EXPECT_FALSE (w.watch.isViewable()) << "off the desktop nothing can be seen";

    w.component.addToDesktop (juce::ComponentPeer::windowIsTemporary);
    w.component.setVisible (true);
    EXPECT_TRUE (w.watch.isViewable());

    w.component.setVisible (false);
    EXPECT_FALSE (w.watch.isViewable());

    w.component.setVisible (true);
    EXPECT_EQ (w.changes, (std::vector<bool> { true, false, true })) << "each change once, no callback at the start";

    w.component.removeFromDesktop();
    EXPECT_TRUE (kitTest::pumpUntil ([&] { return ! w.watch.isViewable(); }));
}

TEST (ViewabilityWatch, NoticesAHostUnmappingItsWindowBehindJucesBack)
{
    Watched w;
    HostWindowStandIn host (w.component);
    ASSERT_TRUE (kitTest::pumpUntil ([&] { return w.watch.isViewable(); }));

    host.unmap();
    EXPECT_TRUE (w.component.isShowing()) << "JUCE takes the window for shown";
    EXPECT_TRUE (kitTest::pumpUntil ([&] { return ! w.watch.isViewable(); }));

    host.map();
    EXPECT_TRUE (kitTest::pumpUntil ([&] { return w.watch.isViewable(); }));
    EXPECT_EQ (w.changes, (std::vector<bool> { true, false, true }));
}

TEST (ViewabilityWatch, AWindowTheHostDestroyedFirstIsNotViewableAndEndsNothing)
{
    void* goneWindow = makeGoneWindow();
    ASSERT_NE (goneWindow, nullptr);

    const ThreadsafeDeathTests threadsafe;
    EXPECT_EXIT (exitWithViewabilityUnderXlibsHandler (goneWindow), testing::ExitedWithCode (0), "");
}

TEST (ViewabilityWatch, AskingAboutAGoneWindowLeavesOtherThreadsErrorTrapsAlone)
{
    void* goneWindow = makeGoneWindow();
    ASSERT_NE (goneWindow, nullptr);

    const ThreadsafeDeathTests threadsafe;
    EXPECT_EXIT (exitWithAnotherThreadsErrorTrapsWhileAsking (goneWindow), testing::ExitedWithCode (0), "");
}

TEST (ViewabilityWatch, AskingCostsNoMoreRequestsThanXlibsOwnQuestion)
{
    PaintCountingWindow window;
    auto* handle = window.getWindowHandle();

    const auto bare = jucesXRequests::sentBy ([&] { jucesXRequests::askWindowAttributes (handle); });
    const auto asked = jucesXRequests::sentBy ([&] { TavUI::isNativeWindowViewable (handle); });

    EXPECT_EQ (asked, bare) << "each request more is a round trip more, every 100 ms while a window is open";
}

TEST (ViewabilityWatch, AnExposeReadWhileAskingIsPaintedWithinATick)
{
    PaintCountingWindow window;
    ASSERT_TRUE (kitTest::pumpUntil ([&] { return window.paints > 0; }));
    kitTest::pumpMessages (200);

    OtherXClient other;
    ASSERT_TRUE (other.isOpen());
    window.paints = 0;

    // The answer comes after the Expose on JUCE's connection, so asking reads the Expose too.
    other.sendExpose (window.getWindowHandle(), window.getWidth(), window.getHeight());
    TavUI::isNativeWindowViewable (window.getWindowHandle());
    kitTest::pumpMessages (TavUI::ViewabilityWatch::intervalMs);

    EXPECT_GT (window.paints, 0) << "an event read while asking waits for the next event on the connection";
}
