#include "HostWindowStandIn.h"
#include "KitTestSupport.h"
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
    // A window made and destroyed again: an id the server no longer knows, as the editor's window
    // is after a host destroyed its container first.
    void* goneWindow = nullptr;

    {
        juce::Component window;
        window.setSize (50, 50);
        window.addToDesktop (juce::ComponentPeer::windowIsTemporary);
        goneWindow = window.getWindowHandle();
    }

    ASSERT_NE (goneWindow, nullptr);

    // The question goes to a child process, so that a fault ends only the child. "threadsafe" runs
    // the test afresh there, with an X connection of its own.
    const auto style = GTEST_FLAG_GET (death_test_style);
    GTEST_FLAG_SET (death_test_style, "threadsafe");
    EXPECT_EXIT (exitWithViewabilityUnderXlibsHandler (goneWindow), testing::ExitedWithCode (0), "");
    GTEST_FLAG_SET (death_test_style, style);
}
