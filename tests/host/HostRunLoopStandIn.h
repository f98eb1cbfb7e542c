#pragma once

#include <pluginterfaces/gui/iplugview.h>

#include <poll.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <vector>

// A Linux host's run loop as Debian's Ardour 7.3 keeps it, one object that a host may hand to every
// plug-in view: one registration per descriptor (registering a descriptor again replaces its
// handler), and unregistering a handler removes all of its descriptors. The thread that serves it
// stands for the host's GUI thread: it polls the registered descriptors and calls the handlers of
// the readable ones, and the timers that are due. It lives on the test's stack and counts the
// references others take, beside the host's own one.
class HostRunLoopStandIn final : public Steinberg::Linux::IRunLoop
{
public:
    using Clock = std::chrono::steady_clock;

    Steinberg::tresult PLUGIN_API registerEventHandler (Steinberg::Linux::IEventHandler* handler,
                                                        Steinberg::Linux::FileDescriptor fd) override
    {
        if (handler == nullptr)
            return Steinberg::kInvalidArgument;

        const std::lock_guard<std::mutex> lock (mutex);
        handlers[fd] = handler;
        return Steinberg::kResultTrue;
    }

    Steinberg::tresult PLUGIN_API unregisterEventHandler (Steinberg::Linux::IEventHandler* handler) override
    {
        const std::lock_guard<std::mutex> lock (mutex);

        for (auto it = handlers.begin(); it != handlers.end();)
            it = it->second == handler ? handlers.erase (it) : std::next (it);

        return Steinberg::kResultTrue;
    }

    Steinberg::tresult PLUGIN_API registerTimer (Steinberg::Linux::ITimerHandler* handler,
                                                 Steinberg::Linux::TimerInterval milliseconds) override
    {
        if (handler == nullptr || milliseconds == 0)
            return Steinberg::kInvalidArgument;

        const std::lock_guard<std::mutex> lock (mutex);
        const auto interval = std::chrono::milliseconds (milliseconds);
        timers[handler] = { interval, Clock::now() + interval };
        return Steinberg::kResultTrue;
    }

    Steinberg::tresult PLUGIN_API unregisterTimer (Steinberg::Linux::ITimerHandler* handler) override
    {
        const std::lock_guard<std::mutex> lock (mutex);
        return timers.erase (handler) != 0 ? Steinberg::kResultTrue : Steinberg::kInvalidArgument;
    }

    // The descriptors registered now, whoever registered them.
    std::set<int> registeredFds() const
    {
        const std::lock_guard<std::mutex> lock (mutex);
        std::set<int> fds;

        for (const auto& [fd, handler] : handlers)
            fds.insert (fd);

        return fds;
    }

    bool hasRegistrations() const
    {
        const std::lock_guard<std::mutex> lock (mutex);
        return ! handlers.empty() || ! timers.empty();
    }

    // The references that plug-ins hold now, the host's own not counted.
    int referencesHeldByOthers() const noexcept { return references.load() - 1; }

    // Serves the loop on the calling thread for that long.
    void serveFor (std::chrono::milliseconds duration)
    {
        serveUntil ([] { return false; }, duration);
    }

    // Serves the loop on the calling thread until the condition holds, at most for that long;
    // whether it holds.
    bool serveUntil (const std::function<bool()>& condition,
                     std::chrono::milliseconds timeout = std::chrono::milliseconds (5000))
    {
        const auto end = Clock::now() + timeout;

        while (! condition())
        {
            const auto now = Clock::now();

            if (now >= end)
                return condition();

            serveOnce (std::min (std::chrono::duration_cast<std::chrono::milliseconds> (end - now),
                                 std::chrono::milliseconds (10)));
        }

        return true;
    }

    Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) override
    {
        if (Steinberg::FUnknownPrivate::iidEqual (iid, Steinberg::Linux::IRunLoop::iid)
            || Steinberg::FUnknownPrivate::iidEqual (iid, Steinberg::FUnknown::iid))
        {
            addRef();
            *obj = this;
            return Steinberg::kResultOk;
        }

        *obj = nullptr;
        return Steinberg::kNoInterface;
    }

    Steinberg::uint32 PLUGIN_API addRef() override  { return (Steinberg::uint32) ++references; }
    Steinberg::uint32 PLUGIN_API release() override { return (Steinberg::uint32) --references; }

private:
    struct Timer
    {
        std::chrono::milliseconds interval;
        Clock::time_point due;
    };

    // One round: waits at most that long for a registered descriptor, then calls the handlers of
    // the readable ones (unless they were unregistered meanwhile) and the timers that are due.
    void serveOnce (std::chrono::milliseconds longest)
    {
        std::vector<pollfd> polled;

        for (auto fd : registeredFds())
            polled.push_back ({ fd, POLLIN, 0 });

        ::poll (polled.data(), (nfds_t) polled.size(), (int) std::min (longest, untilNextTimer()).count());

        for (const auto& p : polled)
            if ((p.revents & (POLLIN | POLLHUP | POLLERR)) != 0)
                if (auto* handler = handlerOf (p.fd))
                    handler->onFDIsSet (p.fd);

        for (auto* timer : takeDueTimers())
            timer->onTimer();
    }

    Steinberg::Linux::IEventHandler* handlerOf (int fd) const
    {
        const std::lock_guard<std::mutex> lock (mutex);
        const auto it = handlers.find (fd);
        return it != handlers.end() ? it->second : nullptr;
    }

    std::chrono::milliseconds untilNextTimer() const
    {
        const std::lock_guard<std::mutex> lock (mutex);
        auto next = std::chrono::milliseconds (10);

        for (const auto& [handler, timer] : timers)
            next = std::min (next, std::max (std::chrono::milliseconds (0),
                                             std::chrono::duration_cast<std::chrono::milliseconds> (timer.due - Clock::now())));

        return next;
    }

    std::vector<Steinberg::Linux::ITimerHandler*> takeDueTimers()
    {
        const std::lock_guard<std::mutex> lock (mutex);
        const auto now = Clock::now();
        std::vector<Steinberg::Linux::ITimerHandler*> due;

        for (auto& [handler, timer] : timers)
        {
            if (timer.due <= now)
            {
                due.push_back (handler);
                timer.due = now + timer.interval;
            }
        }

        return due;
    }

    mutable std::mutex mutex; // a plug-in may register from another thread than the serving one
    std::map<int, Steinberg::Linux::IEventHandler*> handlers;
    std::map<Steinberg::Linux::ITimerHandler*, Timer> timers;
    std::atomic<int> references { 1 };
};

// A host's frame around one plug-in view: it answers the host's run loop through queryInterface,
// as Linux hosts do, and accepts every size the view asks for, telling the view through onSize as
// the interface asks of a host.
class HostPlugFrameStandIn final : public Steinberg::IPlugFrame
{
public:
    explicit HostPlugFrameStandIn (Steinberg::Linux::IRunLoop& loop) : runLoop (loop) {}

    Steinberg::tresult PLUGIN_API resizeView (Steinberg::IPlugView* view, Steinberg::ViewRect* newSize) override
    {
        if (view == nullptr || newSize == nullptr)
            return Steinberg::kInvalidArgument;

        view->onSize (newSize);
        return Steinberg::kResultTrue;
    }

    Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) override
    {
        if (Steinberg::FUnknownPrivate::iidEqual (iid, Steinberg::Linux::IRunLoop::iid))
            return runLoop.queryInterface (iid, obj);

        if (Steinberg::FUnknownPrivate::iidEqual (iid, Steinberg::IPlugFrame::iid)
            || Steinberg::FUnknownPrivate::iidEqual (iid, Steinberg::FUnknown::iid))
        {
            *obj = this;
            return Steinberg::kResultOk;
        }

        *obj = nullptr;
        return Steinberg::kNoInterface;
    }

    // It lives on the test's stack, so counting its own references is moot.
    Steinberg::uint32 PLUGIN_API addRef() override  { return 1; }
    Steinberg::uint32 PLUGIN_API release() override { return 1; }

private:
    Steinberg::Linux::IRunLoop& runLoop;
};
