#include "HostRunLoopStandIn.h"
#include "HostXWindow.h"
#include "RawKorvaModule.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>

#include <cstring>
#include <memory>
#include <string>

// Several instances, each with its view open in a window of the host's, and the host's run loops
// that serve the plug-in's descriptors (its X connection, its message queue) on the test's thread,
// which stands for the host's GUI thread. A host may hand every view the same run loop (Debian's
// Ardour 7.3 does), clear a view's frame before or after removing it, and attach a view again.
namespace
{
using std::chrono::milliseconds;

// The orders in which a host ends a view.
enum class ViewEnding
{
    removedThenFrameCleared,
    frameClearedThenRemoved,
};

// One instance of the plug-in whose view the host opens into a window of its own.
class OpenKorva
{
public:
    OpenKorva (HostRunLoopStandIn& runLoop, int windowTop)
        : frame (runLoop), window (0, windowTop, 896, 384)
    {
    }

    ~OpenKorva()
    {
        endView (ViewEnding::removedThenFrameCleared);
    }

    bool open()
    {
        if (! korva.isLoaded() || ! window.isOpen())
            return false;

        view = korva.controller->createView (Steinberg::Vst::ViewType::kEditor);

        return view != nullptr
               && view->isPlatformTypeSupported (Steinberg::kPlatformTypeX11EmbedWindowID) == Steinberg::kResultTrue
               && view->setFrame (&frame) == Steinberg::kResultTrue
               && attach();
    }

    bool attach()
    {
        return view->attached (window.parentForView(), Steinberg::kPlatformTypeX11EmbedWindowID) == Steinberg::kResultTrue;
    }

    void endView (ViewEnding ending)
    {
        if (view == nullptr)
            return;

        if (ending == ViewEnding::frameClearedThenRemoved)
        {
            view->setFrame (nullptr);
            view->removed();
        }
        else
        {
            view->removed();
            view->setFrame (nullptr);
        }

        view->release();
        view = nullptr;
    }

    // Whether the plug-in draws its window again once the host has wiped it and sent it an Expose.
    bool repaintsAfterExpose (HostRunLoopStandIn& servingLoop)
    {
        return window.wipeViewAndExpose()
               && servingLoop.serveUntil ([this] { return window.shareOfViewStillWiped() < 0.01; }, milliseconds (3000));
    }

private:
    HostPlugFrameStandIn frame;
    HostXWindow window;
    RawKorvaModule korva;
    Steinberg::IPlugView* view = nullptr;
};

// Whether the descriptor is a connection to the X server: the plug-in's own, as the test's are
// never registered with a run loop.
bool isXConnection (int fd)
{
    sockaddr_un peer {};
    socklen_t length = sizeof (peer);

    if (::getpeername (fd, reinterpret_cast<sockaddr*> (&peer), &length) != 0 || peer.sun_family != AF_UNIX)
        return false;

    // An abstract address starts with a zero byte, a path with '/': either is read from the second.
    const std::string path (peer.sun_path + 1, strnlen (peer.sun_path + 1, sizeof (peer.sun_path) - 1));
    return path.find (".X11-unix/X") != std::string::npos;
}

bool servesXConnection (const HostRunLoopStandIn& runLoop)
{
    for (auto fd : runLoop.registeredFds())
        if (isXConnection (fd))
            return true;

    return false;
}

struct Deletion
{
    const char* which;
    bool firstOpened;
    bool attachedTwice;
};

const Deletion deletions[] {
    { "the first opened", true, false },
    { "the last opened", false, false },
    { "the first opened, its view attached twice", true, true },
};

struct HostRunLoops
{
    const char* how;
    ViewEnding ending;
    bool firstAttachedTwice;
    bool eachViewItsOwn;
};

const HostRunLoops hostRunLoops[] {
    { "one run loop, views removed before their frames are cleared", ViewEnding::removedThenFrameCleared, false, false },
    { "one run loop, frames cleared before the views are removed", ViewEnding::frameClearedThenRemoved, false, false },
    { "one run loop, the first view attached twice", ViewEnding::removedThenFrameCleared, true, false },
    { "each view its own run loop, views removed before their frames are cleared", ViewEnding::removedThenFrameCleared, false, true },
    { "each view its own run loop, frames cleared before the views are removed", ViewEnding::frameClearedThenRemoved, false, true },
};
} // namespace

// Two instances share the host's one run loop; deleting one must leave the other's window
// painted and answering: the plug-in's X connection stays among the descriptors the host serves.
TEST (HostedKorva, WindowOfTheOtherInstanceIsStillServedOnceOneIsDeleted)
{
    for (const auto& deletion : deletions)
    {
        HostRunLoopStandIn runLoop;
        auto first = std::make_unique<OpenKorva> (runLoop, 0);
        auto last = std::make_unique<OpenKorva> (runLoop, 400);
        ASSERT_TRUE (first->open() && last->open()) << deletion.which;

        auto& deleted = deletion.firstOpened ? first : last;
        auto& kept = deletion.firstOpened ? last : first;

        if (deletion.attachedTwice)
            ASSERT_TRUE (deleted->attach()) << deletion.which;

        ASSERT_TRUE (first->repaintsAfterExpose (runLoop)) << deletion.which;
        ASSERT_TRUE (last->repaintsAfterExpose (runLoop)) << deletion.which;

        deleted->endView (ViewEnding::removedThenFrameCleared);
        deleted.reset();

        EXPECT_TRUE (servesXConnection (runLoop)) << deletion.which;
        EXPECT_TRUE (kept->repaintsAfterExpose (runLoop)) << deletion.which;
    }
}

// A removed view's run loop is left at once, the plug-in's descriptors move to a run loop that a
// remaining view still uses, and once every view is gone the plug-in has left the host's run loops
// and given back every reference it took to them: a host may free a run loop with its last one.
TEST (HostedKorva, RemovedViewsLeaveTheHostsRunLoopsAndGiveBackTheirReferences)
{
    for (const auto& host : hostRunLoops)
    {
        // One array, so that the first view's run loop always has the lower address: a plug-in that
        // orders the run loops it knows by address then goes the same way on every run.
        HostRunLoopStandIn loops[2];
        auto& firstLoop = loops[0];
        auto& lastLoop = loops[host.eachViewItsOwn ? 1 : 0];

        {
            auto first = std::make_unique<OpenKorva> (firstLoop, 0);
            OpenKorva last (lastLoop, 400);
            ASSERT_TRUE (first->open() && last.open()) << host.how;

            if (host.firstAttachedTwice)
                ASSERT_TRUE (first->attach()) << host.how;

            first->endView (host.ending);
            first.reset();

            EXPECT_TRUE (servesXConnection (lastLoop)) << host.how << ": the remaining view's run loop";

            if (host.eachViewItsOwn)
                EXPECT_FALSE (firstLoop.hasRegistrations()) << host.how << ": the removed view's run loop";

            last.endView (host.ending);
        }

        for (const auto& loop : loops)
        {
            EXPECT_FALSE (loop.hasRegistrations()) << host.how;
            EXPECT_EQ (loop.referencesHeldByOthers(), 0) << host.how;
        }
    }
}
