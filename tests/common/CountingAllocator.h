#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>

// Replaces the program's allocator so that a test can see the allocations of a scope: each one,
// through operator new or the C allocator (JUCE's HeapBlock calls malloc directly), is reported to
// noteAllocation, which the program defines, and then served by the C library. Include this in
// exactly one source of a program.
void noteAllocation (std::size_t bytes) noexcept;

extern "C" void* __libc_malloc (std::size_t);
extern "C" void* __libc_calloc (std::size_t, std::size_t);
extern "C" void* __libc_realloc (void*, std::size_t);

namespace CountingAllocator
{
inline void* allocate (std::size_t size)
{
    noteAllocation (size);

    if (auto* p = __libc_malloc (size == 0 ? 1 : size))
        return p;

    throw std::bad_alloc();
}

inline void* allocateAligned (std::size_t size, std::align_val_t alignment)
{
    noteAllocation (size);

    const auto align = static_cast<std::size_t> (alignment);
    const auto rounded = (size + align - 1) / align * align;

    if (auto* p = std::aligned_alloc (align, rounded == 0 ? align : rounded))
        return p;

    throw std::bad_alloc();
}
} // namespace CountingAllocator

extern "C" void* malloc (std::size_t size)
{
    noteAllocation (size);
    return __libc_malloc (size);
}

extern "C" void* calloc (std::size_t count, std::size_t size)
{
    noteAllocation (count * size);
    return __libc_calloc (count, size);
}

extern "C" void* realloc (void* p, std::size_t size)
{
    noteAllocation (size);
    return __libc_realloc (p, size);
}

void* operator new (std::size_t size) { return CountingAllocator::allocate (size); }
void* operator new[] (std::size_t size) { return CountingAllocator::allocate (size); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept { try { return CountingAllocator::allocate (size); } catch (...) { return nullptr; } }
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept { try { return CountingAllocator::allocate (size); } catch (...) { return nullptr; } }
void* operator new (std::size_t size, std::align_val_t a) { return CountingAllocator::allocateAligned (size, a); }
void* operator new[] (std::size_t size, std::align_val_t a) { return CountingAllocator::allocateAligned (size, a); }

void operator delete (void* p) noexcept { std::free (p); }
void operator delete[] (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept { std::free (p); }
void operator delete (void* p, std::align_val_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::align_val_t) noexcept { std::free (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept { std::free (p); }
