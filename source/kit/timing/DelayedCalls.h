#pragma once

#include <juce_events/juce_events.h>

#include <functional>
#include <memory>
#include <vector>

// Functions run once on the message thread after a delay, owned by the component that asks for
// them: unlike juce::Timer::callAfterDelay, whose pending calls outlive everything, the calls
// still waiting when the owner goes (or cancelAll is called) are dropped with their captures.
// Each call runs on its own, as callAfterDelay's would; a call may add new ones or end its owner.
class DelayedCalls
{
public:
    DelayedCalls();
    ~DelayedCalls();

    void callAfter (int milliseconds, std::function<void()> function);
    void cancelAll() noexcept;

    int numPending() const noexcept   { return (int) pending.size(); }

private:
    class Call;

    void run (Call& call);

    std::vector<std::unique_ptr<Call>> pending;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DelayedCalls)
};
