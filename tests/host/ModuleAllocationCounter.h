#pragma once

#include <cstddef>

// Counts the heap allocations the calling thread makes while counting is on, told apart by where
// they come from: those with a frame of one loaded module (the plug-in) on the stack, and the
// rest (the hosting side). The host test program replaces operator new and the C allocator and
// exports them, so that the plug-in's calls reach them as well as its own.
namespace ModuleAllocationCounter
{
struct Counts
{
    std::size_t inModule = 0;   // with a frame of the module on the stack
    std::size_t elsewhere = 0;
};

// Starts counting on this thread; the module is the one that holds `anyAddressInModule`.
void start (const void* anyAddressInModule) noexcept;
Counts stop() noexcept;
} // namespace ModuleAllocationCounter
