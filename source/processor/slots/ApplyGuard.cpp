/*
 * Stores a deadline on the wrapping millisecond counter and reports the guard open until that
 * deadline passes. A duration of zero or less ends the guard at once.
 */
#include "ApplyGuard.h"

#include <juce_core/juce_core.h>

void ApplyGuard::open (int durationMs) noexcept
{
    openAt (juce::Time::getMillisecondCounter(), durationMs);
}

void ApplyGuard::openAt (std::uint32_t nowMs, int durationMs) noexcept
{
    auto end = durationMs <= 0 ? nowMs : nowMs + (std::uint32_t) durationMs;

    // 0 means "no guard"; a deadline that lands on it ends one millisecond later instead.
    if (end == 0)
        end = 1;

    deadline.store (end, std::memory_order_release);
}

bool ApplyGuard::isOpen() const noexcept
{
    return isOpenAt (juce::Time::getMillisecondCounter());
}

bool ApplyGuard::isOpenAt (std::uint32_t nowMs) const noexcept
{
    const auto end = deadline.load (std::memory_order_acquire);
    // E.g. end 5 just after a wrap and now 0xFFFFFFFE: now - end is -7 as a signed value, so the
    // guard is still open.
    return end != 0 && (std::int32_t) (nowMs - end) < 0;
}
