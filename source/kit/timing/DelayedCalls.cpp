/*
 * Each callAfter creates a Call, a one-shot juce::Timer owned by the pending list. When it fires,
 * run removes it and then invokes its function. Clearing the list destroys the Calls and stops
 * their timers, so cancelAll or the owner's destruction drops any functions still waiting.
 */
#include "DelayedCalls.h"

#include <algorithm>

class DelayedCalls::Call final : public juce::Timer
{
public:
    Call (DelayedCalls& ownerToUse, std::function<void()> functionToRun)
        : owner (ownerToUse), function (std::move (functionToRun))
    {
    }

    // Stops the timer so a destroyed Call can no longer fire.
    ~Call() override { stopTimer(); }

    void timerCallback() override { owner.run (*this); }

    DelayedCalls& owner;
    std::function<void()> function;
};

DelayedCalls::DelayedCalls() = default;

DelayedCalls::~DelayedCalls()
{
    cancelAll();
}

void DelayedCalls::callAfter (int milliseconds, std::function<void()> function)
{
    pending.push_back (std::make_unique<Call> (*this, std::move (function)));
    // A delay of zero or less becomes 1 ms, so the function always runs later from the message
    // loop, never inside callAfter.
    pending.back()->startTimer (juce::jmax (1, milliseconds));
}

void DelayedCalls::cancelAll() noexcept
{
    pending.clear();
}

void DelayedCalls::run (Call& call)
{
    // The call leaves the list before it runs: the function may end the owner, and with it this.
    const auto found = std::find_if (pending.begin(), pending.end(), [&] (const auto& p) { return p.get() == &call; });
    jassert (found != pending.end());

    // The function is moved out first because erase destroys the Call that holds it.
    const auto function = std::move (call.function);
    pending.erase (found);
    function();
}
