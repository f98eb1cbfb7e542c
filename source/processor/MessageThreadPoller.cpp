#include "MessageThreadPoller.h"

namespace Tavrix::rt
{
MessageThreadPoller::MessageThreadPoller (std::function<void()> functionToRun)
    : function (std::move (functionToRun))
{
    jassert (function != nullptr);
}

MessageThreadPoller::~MessageThreadPoller()
{
    stopTimer();
    cancel();
}

void MessageThreadPoller::timerCallback()
{
    // A request raised while the function runs sets the flag again and is served on the next tick.
    if (pending.exchange (false))
        function();
}
} // namespace Tavrix::rt
