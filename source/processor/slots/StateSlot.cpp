/*
 * Reads and writes a slot's per-parameter baseline values and dirty bits through atomics, so the
 * parameter listener can use them from any thread without locks.
 */
#include "StateSlot.h"

TrackedParameters::Values StateSlot::getBaselineValues() const noexcept
{
    TrackedParameters::Values values {};

    for (size_t i = 0; i < values.size(); ++i)
        values[i] = baselineValues[i].load (std::memory_order_acquire);

    return values;
}

void StateSlot::setBaselineValues (const TrackedParameters::Values& values) noexcept
{
    for (size_t i = 0; i < values.size(); ++i)
        baselineValues[i].store (values[i], std::memory_order_release);
}

float StateSlot::getBaselineValue (int index) const noexcept
{
    return baselineValues[(size_t) index].load (std::memory_order_acquire);
}

std::uint32_t StateSlot::updateDirtyBit (int index, bool isDirty) noexcept
{
    // The shift needs an index from 0 to 31, and tracked indices run from 0 to 16.
    const auto bit = (std::uint32_t) 1 << index;
    auto mask = dirtyMask.load (std::memory_order_acquire);

    for (;;)
    {
        const auto updated = isDirty ? (mask | bit) : (mask & ~bit);

        // A failed exchange reloads mask with the current value, so the loop rebuilds on another
        // thread's update. For example, clearing bit 2 of 0b101 gives 0b001.
        if (dirtyMask.compare_exchange_weak (mask, updated, std::memory_order_acq_rel, std::memory_order_acquire))
            return updated;
    }
}
