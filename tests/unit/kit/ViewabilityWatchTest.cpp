/*
 * Tests ViewabilityWatch and isNativeWindowViewable against an X display. A watch must follow
 * JUCE's showing and hiding at once, notice a host unmapping the native window, and report each
 * change once through its callback. Other tests ask about a destroyed window in a child process
 * under Xlib's default error handler. They also count the X requests one ask sends, and check that
 * an Expose read during an ask is still painted.
 */
#include "HostWindowStandIn.h"
#include "JucesXRequests.h"
#include "KitTestSupport.h"
#include "OtherXClient.h"
#include "ThreadsafeDeathTests.h"
#include "XErrorHandler.h"
#include "kit/visibility/NativeWindowViewable.h"
#include "kit/visibility/ViewabilityWatch.h"

#include <gtest/gtest.h>

#include <cstdlib>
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
    // Declared after component and changes, so both exist when the watch is built and are
    // destroyed only after it.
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

    // std::_Exit ends the process at once, without exit handlers or static destructors, so the
    // exit code carries only the answer.
    std::_Exit (viewable ? 2 : 0);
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
    // The host unmapped the native window without JUCE knowing, so only asking about the window
    // itself can see the change.
    EXPECT_TRUE (w.component.isShowing()) << "JUCE takes the window for shown";
    EXPECT_TRUE (kitTest::pumpUntil ([&] { return ! w.watch.isViewable(); }));

    host.map();
    EXPECT_TRUE (kitTest::pumpUntil ([&] { return w.watch.isViewable(); }));
    EXPECT_EQ (w.changes, (std::vector<bool> { true, false, true }));
}

TEST (ViewabilityWatch, AWindowTheHostDestroyedFirstIsNotViewableAndEndsNothing)
{
    void* goneWindow = kitTest::makeGoneWindow();
    ASSERT_NE (goneWindow, nullptr);

    const kitTest::ThreadsafeDeathTests threadsafe;
    // Exit code 0 means the gone window was answered as not viewable, with no X error ending the
    // child through Xlib's handler.
    EXPECT_EXIT (exitWithViewabilityUnderXlibsHandler (goneWindow), testing::ExitedWithCode (0), "");
}

TEST (ViewabilityWatch, AskingCostsNoMoreRequestsThanXlibsOwnQuestion)
{
    PaintCountingWindow window;
    auto* handle = window.getWindowHandle();

    // The X requests each lambda sends are counted. Asking about viewability may send no more than
    // the bare attribute query.
    const auto bare = jucesXRequests::sentBy ([&] { jucesXRequests::askWindowAttributes (handle); });
    const auto asked = jucesXRequests::sentBy ([&] { TavUI::isNativeWindowViewable (handle); });

    EXPECT_EQ (asked, bare) << "each request more is a round trip more, every 100 ms while a window is open";
}

TEST (ViewabilityWatch, AnExposeReadWhileAskingIsPaintedWithinATick)
{
    PaintCountingWindow window;
    ASSERT_TRUE (kitTest::pumpUntil ([&] { return window.paints > 0; }));
    // Lets the first paints settle, so the counter reset below measures only the Expose.
    kitTest::pumpMessages (200);

    OtherXClient other;
    ASSERT_TRUE (other.isOpen());
    window.paints = 0;

    // The answer comes after the Expose on JUCE's connection, so asking reads the Expose too.
    other.sendExpose (window.getWindowHandle(), window.getWidth(), window.getHeight());
    TavUI::isNativeWindowViewable (window.getWindowHandle());
    // Pumping for one watch interval gives the Expose, pulled off the connection by the ask, its
    // chance to be painted.
    kitTest::pumpMessages (TavUI::ViewabilityWatch::intervalMs);

    EXPECT_GT (window.paints, 0) << "an event read while asking waits for the next event on the connection";
}
