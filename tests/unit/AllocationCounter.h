#pragma once

#include <cstddef>

// Counts heap allocations made by the calling thread while counting is enabled. The test program
// replaces the global operator new (and the C allocator, which JUCE's HeapBlock uses) to feed it;
// other threads, and tests that do not enable it, are not affected.
namespace AllocationCounter
{
void enable() noexcept;
void disable() noexcept;
std::size_t count() noexcept;
std::size_t largest() noexcept;   // the largest single request, in bytes

// Counts the allocations of one scope.
struct Scope
{
    Scope() noexcept { enable(); }
    ~Scope() { disable(); }
    Scope (const Scope&) = delete;
    Scope& operator= (const Scope&) = delete;
};
} // namespace AllocationCounter
