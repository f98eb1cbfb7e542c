#pragma once

#include "RawKorvaModule.h"
#include "RunLoopHostedView.h"

#include <optional>

// One raw instance as a host holds it: the host's component handler set on its controller and,
// where asked, the editor view open with the host's run loop, served on the test's thread.
template <typename Handler>
struct HandledKorva
{
    // Whether all of it stands.
    bool open (bool withRunLoop)
    {
        if (! korva.isLoaded() || korva.controller->setComponentHandler (&handler) != Steinberg::kResultOk)
            return false;

        return ! withRunLoop || view.emplace (*korva.controller).isOpen();
    }

    // Declared first: the controller holds the handler until the module is unloaded.
    Handler handler;
    RawKorvaModule korva;
    std::optional<RunLoopHostedView> view;
};
