/*
 * Replaces the global operator new and delete so that heap allocations made through them are
 * counted. The forms of new end in one of two helpers, which add to shared counters and then take
 * memory from the C heap; the forms of delete hand it back with free. Freeing leaves the counters
 * alone, so the difference of two readings is what was allocated in between, not what is still
 * held.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Constant-initialized, so allocations made by other static initializers already count.
std::atomic<std::uint64_t> g_count{0};
std::atomic<std::uint64_t> g_bytes{0};

void* allocate(std::size_t sizeP)
{
    g_count.fetch_add(1, std::memory_order_relaxed);
    g_bytes.fetch_add(sizeP, std::memory_order_relaxed);
    // malloc(0) may return null, which operator new would take for a failure and throw.
    return std::malloc(sizeP == 0 ? 1 : sizeP);
}

void* allocateAligned(std::size_t sizeP, std::align_val_t alignP)
{
    g_count.fetch_add(1, std::memory_order_relaxed);
    // Counts the size asked for: 100 bytes aligned to 64 add 100 here, though 128 are allocated.
    g_bytes.fetch_add(sizeP, std::memory_order_relaxed);
    const auto align = static_cast<std::size_t>(alignP);
    // aligned_alloc wants a multiple of the alignment.
    return std::aligned_alloc(align, (sizeP + align - 1) / align * align);
}

} // namespace

namespace Halvex::Bench {

Allocations allocationsSoFar()
{
    // Two separate loads: while other threads allocate, the figures may belong to slightly
    // different moments.
    return {g_count.load(std::memory_order_relaxed), g_bytes.load(std::memory_order_relaxed)};
}

} // namespace Halvex::Bench

void* operator new(std::size_t sizeP)
{
    if (void* p = allocate(sizeP)) {
        return p;
    }
    throw std::bad_alloc();
}

void* operator new[](std::size_t sizeP)
{
    // Forwards to the single-object form, which counts it once and throws on failure.
    return operator new(sizeP);
}

void* operator new(std::size_t sizeP, const std::nothrow_t&) noexcept
{
    return allocate(sizeP);
}

void* operator new[](std::size_t sizeP, const std::nothrow_t&) noexcept
{
    return allocate(sizeP);
}

void* operator new(std::size_t sizeP, std::align_val_t alignP)
{
    if (void* p = allocateAligned(sizeP, alignP)) {
        return p;
    }
    throw std::bad_alloc();
}

void* operator new[](std::size_t sizeP, std::align_val_t alignP)
{
    return operator new(sizeP, alignP);
}

void operator delete(void* pointerP) noexcept
{
    std::free(pointerP);
}

void operator delete[](void* pointerP) noexcept
{
    std::free(pointerP);
}

void operator delete(void* pointerP, std::size_t) noexcept
{
    std::free(pointerP);
}

void operator delete[](void* pointerP, std::size_t) noexcept
{
    std::free(pointerP);
}

void operator delete(void* pointerP, std::align_val_t) noexcept
{
    // free also takes memory from aligned_alloc, so the alignment isn't needed.
    std::free(pointerP);
}

void operator delete[](void* pointerP, std::align_val_t) noexcept
{
    std::free(pointerP);
}

void operator delete(void* pointerP, std::size_t, std::align_val_t) noexcept
{
    std::free(pointerP);
}

void operator delete[](void* pointerP, std::size_t, std::align_val_t) noexcept
{
    std::free(pointerP);
}
