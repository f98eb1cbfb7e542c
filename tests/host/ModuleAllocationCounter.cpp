/*
 * Sorts each heap allocation made on a thread while counting is on by walking that thread's stack
 * for a return address inside one module's loaded segments. start finds that module's address span
 * through dl_iterate_phdr and clears the thread's counts, noteAllocation unwinds and bumps one of
 * the two counts, and stop turns counting off and returns them. All state is thread-local, so each
 * thread counts only its own allocations, and stop must run on the thread that called start.
 */
#include "ModuleAllocationCounter.h"

#include "CountingAllocator.h"

#include <algorithm>
#include <cstdint>
#include <link.h>
#include <unwind.h>

namespace
{
struct AddressRange
{
    std::uintptr_t begin = 0, end = 0;
    bool holds (std::uintptr_t address) const noexcept { return address >= begin && address < end; }
};

thread_local bool counting = false;
thread_local bool insideCounter = false;   // the unwinder must not count itself
thread_local AddressRange module;
thread_local ModuleAllocationCounter::Counts counts;

// The span of the loaded segments of the module that holds the address.
AddressRange rangeOfModuleHolding (const void* address) noexcept
{
    // The span runs from the lowest to the highest loaded byte, so a gap between segments counts
    // as inside it; when no module holds the address, found stays {0, 0}, which holds nothing, and
    // every allocation then counts as elsewhere.
    struct Search { std::uintptr_t address; AddressRange found; } search { reinterpret_cast<std::uintptr_t> (address), {} };

    dl_iterate_phdr ([] (dl_phdr_info* info, size_t, void* data)
    {
        auto& s = *static_cast<Search*> (data);
        AddressRange span { UINTPTR_MAX, 0 };

        for (int i = 0; i < info->dlpi_phnum; ++i)
        {
            const auto& segment = info->dlpi_phdr[i];

            if (segment.p_type == PT_LOAD)
            {
                const auto begin = info->dlpi_addr + segment.p_vaddr;
                span.begin = std::min<std::uintptr_t> (span.begin, begin);
                span.end = std::max<std::uintptr_t> (span.end, begin + segment.p_memsz);
            }
        }

        // Returning 0 lets dl_iterate_phdr go on to the next module; returning 1 stops the walk at
        // this one.
        if (! span.holds (s.address))
            return 0;

        s.found = span;
        return 1;
    }, &search);

    return search.found;
}

bool moduleIsOnTheStack() noexcept
{
    bool found = false;

    _Unwind_Backtrace ([] (_Unwind_Context* context, void* data)
    {
        // The walk stops at the first frame whose instruction pointer lies in the module, so a
        // deep stack is walked only as far as needed.
        if (! module.holds (_Unwind_GetIP (context)))
            return _URC_NO_REASON;

        *static_cast<bool*> (data) = true;
        return _URC_END_OF_STACK;
    }, &found);

    return found;
}
} // namespace

namespace ModuleAllocationCounter
{
void start (const void* anyAddressInModule) noexcept
{
    module = rangeOfModuleHolding (anyAddressInModule);
    counts = {};
    counting = true;
}

Counts stop() noexcept
{
    counting = false;
    return counts;
}
} // namespace ModuleAllocationCounter

void noteAllocation (std::size_t) noexcept
{
    if (! counting || insideCounter)
        return;

    // Unwinding may itself allocate, which would call back in here; with the flag set, that nested
    // call returns at once.
    insideCounter = true;
    ++(moduleIsOnTheStack() ? counts.inModule : counts.elsewhere);
    insideCounter = false;
}
