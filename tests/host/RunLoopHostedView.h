#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <pluginterfaces/gui/iplugview.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>

#include <poll.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

// The plug-in's editor view opened as a host opens it: in a window of the test's, with a frame that
// answers IRunLoop. While it is open, the plug-in's JUCE message loop runs on the test's thread,
// whenever the test serves the run loop; otherwise nothing of the plug-in's runs there.
class RunLoopHostedView
{
public:
    explicit RunLoopHostedView (Steinberg::Vst::IEditController& controller)
    {
        window.setSize (200, 100);
        window.addToDesktop (juce::ComponentPeer::windowIsTemporary);
        view = controller.createView (Steinberg::Vst::ViewType::kEditor);

        open = view != nullptr
               && view->setFrame (&frame) == Steinberg::kResultOk
               && view->attached (window.getWindowHandle(), Steinberg::kPlatformTypeX11EmbedWindowID) == Steinberg::kResultOk;
    }

    ~RunLoopHostedView()
    {
        if (view == nullptr)
            return;

        if (open)
            view->removed();

        view->setFrame (nullptr);
        view->release();
    }

    bool isOpen() const noexcept { return open; }

    // Serves the run loop until the condition holds or five seconds have passed.
    bool serveUntil (const std::function<bool()>& condition)
    {
        for (auto end = juce::Time::getMillisecondCounter() + 5000; ! condition() && juce::Time::getMillisecondCounter() < end;)
            frame.serve (10);

        return condition();
    }

    void serveFor (int milliseconds)
    {
        for (auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds; juce::Time::getMillisecondCounter() < end;)
            frame.serve (10);
    }

private:
    // The host's frame and its run loop: the plug-in's file descriptors, served on the test's thread.
    class Frame final : public Steinberg::IPlugFrame,
                        public Steinberg::Linux::IRunLoop
    {
    public:
        void serve (int timeoutMs)
        {
            std::vector<pollfd> fds;

            for (const auto& entry : handlers)
                fds.push_back ({ entry.second, POLLIN, 0 });

            if (::poll (fds.data(), (nfds_t) fds.size(), timeoutMs) <= 0)
                return;

            // A handler may change the registrations; only those still there are called.
            for (const auto& fd : fds)
                if ((fd.revents & POLLIN) != 0)
                    for (const auto& entry : std::vector<Entry> (handlers))
                        if (entry.second == fd.fd && isRegistered (entry))
                            entry.first->onFDIsSet (fd.fd);
        }

        Steinberg::tresult PLUGIN_API resizeView (Steinberg::IPlugView*, Steinberg::ViewRect*) override { return Steinberg::kResultOk; }

        Steinberg::tresult PLUGIN_API registerEventHandler (Steinberg::Linux::IEventHandler* handler, Steinberg::Linux::FileDescriptor fd) override
        {
            handlers.emplace_back (handler, fd);
            return Steinberg::kResultOk;
        }

        Steinberg::tresult PLUGIN_API unregisterEventHandler (Steinberg::Linux::IEventHandler* handler) override
        {
            handlers.erase (std::remove_if (handlers.begin(), handlers.end(), [handler] (const Entry& e) { return e.first == handler; }),
                            handlers.end());
            return Steinberg::kResultOk;
        }

        Steinberg::tresult PLUGIN_API registerTimer (Steinberg::Linux::ITimerHandler*, Steinberg::Linux::TimerInterval) override { return Steinberg::kNotImplemented; }
        Steinberg::tresult PLUGIN_API unregisterTimer (Steinberg::Linux::ITimerHandler*) override { return Steinberg::kNotImplemented; }

        Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) override
        {
            if (Steinberg::FUnknownPrivate::iidEqual (iid, Steinberg::Linux::IRunLoop::iid))
                *obj = static_cast<Steinberg::Linux::IRunLoop*> (this);
            else if (Steinberg::FUnknownPrivate::iidEqual (iid, Steinberg::IPlugFrame::iid)
                     || Steinberg::FUnknownPrivate::iidEqual (iid, Steinberg::FUnknown::iid))
                *obj = static_cast<Steinberg::IPlugFrame*> (this);
            else
                *obj = nullptr;

            return *obj != nullptr ? Steinberg::kResultOk : Steinberg::kNoInterface;
        }

        // Lives as long as the view that holds it, so counting references is moot.
        Steinberg::uint32 PLUGIN_API addRef() override { return 1; }
        Steinberg::uint32 PLUGIN_API release() override { return 1; }

    private:
        using Entry = std::pair<Steinberg::Linux::IEventHandler*, Steinberg::Linux::FileDescriptor>;

        bool isRegistered (const Entry& entry) const
        {
            return std::find (handlers.begin(), handlers.end(), entry) != handlers.end();
        }

        std::vector<Entry> handlers;
    };

    juce::Component window;
    Frame frame;
    Steinberg::IPlugView* view = nullptr;
    bool open = false;
};
