#pragma once
#include <cstddef>

// Counts calls to the global operator new in this test binary, so tests can pin
// that steady play does not reach the heap.
namespace AllocationCounter {
std::size_t Count();
}
