/*
 * Keeps the calling thread's counters behind AllocationCounter: enable zeroes them and starts
 * counting, noteAllocation adds each request the replaced allocators report, and count and largest
 * read what this thread alone has gathered.
 */
#include "AllocationCounter.h"

#include "CountingAllocator.h"

#include <algorithm>

namespace
{
thread_local bool counting = false;
thread_local std::size_t allocations = 0;
thread_local std::size_t largestRequest = 0;
} // namespace

namespace AllocationCounter
{
void enable() noexcept
{
    allocations = 0;
    largestRequest = 0;
    counting = true;
}

void disable() noexcept { counting = false; }
std::size_t count() noexcept { return allocations; }
std::size_t largest() noexcept { return largestRequest; }
} // namespace AllocationCounter

void noteAllocation (std::size_t bytes) noexcept
{
    if (counting)
    {
        ++allocations;
        largestRequest = std::max (largestRequest, bytes);
    }
}
