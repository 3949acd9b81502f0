/*
 * Replaces the global operator new and operator delete, so that heap use through them can be
 * counted. Every form of new ends in allocate or allocateAligned, which count the call, take
 * memory from the C heap and pass the block to held; every form of delete ends in release. The
 * totals are shared atomics, apart from one count per thread, and relaxed order is enough because
 * no other data is published through them.
 */
#include "bench/AllocCounter.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::uint64_t> gAllocations{0};
// The same count for the calling thread only: the preference store's writer and the sound device
// allocate on threads of their own, which a frame does not wait for.
thread_local std::uint64_t tAllocations = 0;
std::atomic<std::uint64_t> gLiveBytes{0};
std::atomic<std::uint64_t> gPeakBytes{0};

// fetch_add returns the total from before this block, so the size is added again: with 100 bytes
// live and a block of 40, now is 140.
void held(void* p) {
    std::uint64_t now = gLiveBytes.fetch_add(malloc_usable_size(p), std::memory_order_relaxed) + malloc_usable_size(p);
    std::uint64_t peak = gPeakBytes.load(std::memory_order_relaxed);
    // A failed exchange reloads peak, so the loop stops once another thread has stored a peak at
    // least as high.
    while (now > peak && !gPeakBytes.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {}
}

void release(void* p) {
    // The size has to be read before free gives the block back. It matches what held added.
    if (p) gLiveBytes.fetch_sub(malloc_usable_size(p), std::memory_order_relaxed);
    std::free(p);
}

void* allocate(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    ++tAllocations;
    // malloc(0) may return null, which the next line would take for a failure.
    void* p = std::malloc(size == 0 ? 1 : size);
    if (!p) throw std::bad_alloc();
    held(p);
    return p;
}

void* allocateAligned(std::size_t size, std::align_val_t align) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    ++tAllocations;
    std::size_t a = static_cast<std::size_t>(align);
    // aligned_alloc wants the size to be a multiple of the alignment.
    std::size_t rounded = (size + a - 1) / a * a;
    // A size of 40 at alignment 32 is rounded to 64. A size of 0 stays 0, so one whole alignment
    // unit is requested instead.
    void* p = std::aligned_alloc(a, rounded == 0 ? a : rounded);
    if (!p) throw std::bad_alloc();
    held(p);
    return p;
}

}  // namespace

namespace eng_bench {

std::uint64_t allocCount() { return gAllocations.load(std::memory_order_relaxed); }
std::uint64_t threadAllocCount() { return tAllocations; }
std::uint64_t liveBytes() { return gLiveBytes.load(std::memory_order_relaxed); }
std::uint64_t peakBytes() { return gPeakBytes.load(std::memory_order_relaxed); }
// The new peak starts from the bytes still live, not from zero.
void resetPeakBytes() { gPeakBytes.store(gLiveBytes.load(std::memory_order_relaxed), std::memory_order_relaxed); }

}  // namespace eng_bench

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
// The nothrow forms turn the bad_alloc of the shared path into null.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t align) { return allocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return allocateAligned(size, align); }
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    try {
        return allocateAligned(size, align);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    try {
        return allocateAligned(size, align);
    } catch (...) {
        return nullptr;
    }
}

void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { release(p); }
void operator delete(void* p, std::align_val_t) noexcept { release(p); }
void operator delete[](void* p, std::align_val_t) noexcept { release(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { release(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { release(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { release(p); }
