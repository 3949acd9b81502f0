#pragma once
#include <cstdint>

// Every benchmark binary links one counting global operator new (AllocCounter.cpp);
// a benchmark reads the count before and after the code it checks for allocations. The memory
// tests link it too, for the bytes held at the peak.
namespace eng_bench {

std::uint64_t allocCount();
// Allocations made by the calling thread.
std::uint64_t threadAllocCount();

// Bytes held by operator new's blocks now, and the most held since the last resetPeakBytes() (as
// the allocator sizes the blocks; every thread's).
std::uint64_t liveBytes();
std::uint64_t peakBytes();
void resetPeakBytes();

}  // namespace eng_bench
