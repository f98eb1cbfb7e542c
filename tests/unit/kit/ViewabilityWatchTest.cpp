#include "HostWindowStandIn.h"
#include "KitTestSupport.h"
#include "kit/visibility/ViewabilityWatch.h"

#include <gtest/gtest.h>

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
