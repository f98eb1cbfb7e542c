#pragma once

#include "HostRunLoopStandIn.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <pluginterfaces/vst/ivsteditcontroller.h>

#include <chrono>
#include <functional>

// The plug-in's editor view opened as a host opens it: in a window of the test's, with a frame that
// answers a run loop of its own. While it is open, the plug-in's JUCE message loop runs on the
// test's thread, whenever the test serves the run loop; otherwise nothing of the plug-in's runs there.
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
        return runLoop.serveUntil (condition);
    }

    void serveFor (int milliseconds)
    {
        runLoop.serveFor (std::chrono::milliseconds (milliseconds));
    }

private:
    juce::Component window;
    HostRunLoopStandIn runLoop;
    HostPlugFrameStandIn frame { runLoop };
    Steinberg::IPlugView* view = nullptr;
    bool open = false;
};
