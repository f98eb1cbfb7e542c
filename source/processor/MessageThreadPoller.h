#pragma once

#include <juce_events/juce_events.h>

#include <atomic>
#include <functional>

namespace Tavrix::rt
{
// Hands work from any thread (the audio thread included) to the message thread without locks or
// allocation: request() raises a flag, and each timer tick that finds it raised runs the function
// once. Any number of requests between two ticks collapse into one call.
class MessageThreadPoller final : private juce::Timer
{
public:
    // The period its owners run it at.
    static constexpr int intervalMs = 16;

    explicit MessageThreadPoller (std::function<void()> functionToRun);
    ~MessageThreadPoller() override;

    void request() noexcept   { pending.store (true, std::memory_order_release); }
    void cancel() noexcept    { pending.store (false, std::memory_order_release); }

    using juce::Timer::startTimer;
    using juce::Timer::stopTimer;
    using juce::Timer::isTimerRunning;

    void timerCallback() override;

private:
    std::function<void()> function;
    std::atomic<bool> pending { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MessageThreadPoller)
};
} // namespace Tavrix::rt
