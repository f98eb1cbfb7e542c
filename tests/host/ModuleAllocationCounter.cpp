#include "ModuleAllocationCounter.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <link.h>
#include <new>
#include <unwind.h>

extern "C" void* __libc_malloc (std::size_t);
extern "C" void* __libc_calloc (std::size_t, std::size_t);
extern "C" void* __libc_realloc (void*, std::size_t);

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
        if (! module.holds (_Unwind_GetIP (context)))
            return _URC_NO_REASON;

        *static_cast<bool*> (data) = true;
        return _URC_END_OF_STACK;
    }, &found);

    return found;
}

void noteAllocation() noexcept
{
    if (! counting || insideCounter)
        return;

    insideCounter = true;
    ++(moduleIsOnTheStack() ? counts.inModule : counts.elsewhere);
    insideCounter = false;
}

void* allocate (std::size_t size)
{
    noteAllocation();

    if (auto* p = __libc_malloc (size == 0 ? 1 : size))
        return p;

    throw std::bad_alloc();
}

void* allocateAligned (std::size_t size, std::align_val_t alignment)
{
    noteAllocation();

    const auto align = static_cast<std::size_t> (alignment);
    const auto rounded = (size + align - 1) / align * align;

    if (auto* p = std::aligned_alloc (align, rounded == 0 ? align : rounded))
        return p;

    throw std::bad_alloc();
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

// JUCE's HeapBlock allocates with malloc directly, so the C allocator is counted as well.
extern "C" void* malloc (std::size_t size)
{
    noteAllocation();
    return __libc_malloc (size);
}

extern "C" void* calloc (std::size_t count, std::size_t size)
{
    noteAllocation();
    return __libc_calloc (count, size);
}

extern "C" void* realloc (void* p, std::size_t size)
{
    noteAllocation();
    return __libc_realloc (p, size);
}

void* operator new (std::size_t size) { return allocate (size); }
void* operator new[] (std::size_t size) { return allocate (size); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept { try { return allocate (size); } catch (...) { return nullptr; } }
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept { try { return allocate (size); } catch (...) { return nullptr; } }
void* operator new (std::size_t size, std::align_val_t a) { return allocateAligned (size, a); }
void* operator new[] (std::size_t size, std::align_val_t a) { return allocateAligned (size, a); }

void operator delete (void* p) noexcept { std::free (p); }
void operator delete[] (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept { std::free (p); }
void operator delete (void* p, std::align_val_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::align_val_t) noexcept { std::free (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept { std::free (p); }
