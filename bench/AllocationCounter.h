// Counts the program's heap allocations: the benchmark binary replaces the global operator new
// so that a benchmark can report how many allocations its steady frames make.
#pragma once

#include <cstdint>

namespace spinshot {

class AllocationCounter
{
public:
    // Allocations made through operator new since the program started, by any thread.
    static std::uint64_t Allocations();
};

}  // namespace spinshot
