#pragma once

#include <atomic>
#include <cstdint>

// Keeps bulk replacements of the live parameters (a slot switch, a restore, a preset) from being
// counted as edits: while the guard is open the parameter listener leaves the dirty mask alone and
// the full refresh that follows sets the true mask. The deadline is a millisecond-counter value,
// compared wrap-safely; 0 means no guard.
class ApplyGuard
{
public:
    void open (int durationMs) noexcept;
    void openAt (std::uint32_t nowMs, int durationMs) noexcept;
    void clear() noexcept                                    { deadline.store (0, std::memory_order_release); }

    bool isOpen() const noexcept;
    bool isOpenAt (std::uint32_t nowMs) const noexcept;

private:
    std::atomic<std::uint32_t> deadline { 0 };
};
