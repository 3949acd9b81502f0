#pragma once
#include <cstdint>

// Every benchmark binary links one counting global operator new (AllocCounter.cpp);
// a benchmark reads the count before and after the code it checks for allocations.
namespace eng_bench {

std::uint64_t allocCount();
// Allocations made by the calling thread.
std::uint64_t threadAllocCount();

}  // namespace eng_bench
