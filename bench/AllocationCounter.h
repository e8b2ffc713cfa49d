// Counts the program's heap allocations: the benchmark binary puts its own malloc family in
// front of the C library's, so that every allocation is seen, the C++ ones through operator new
// and those of the C libraries below (Bullet, SQLite, SDL) alike.
#pragma once

#include <cstdint>

namespace spinshot {

class AllocationCounter
{
public:
    // Allocations (malloc, calloc, realloc, the aligned ones) since the program started, by any
    // thread.
    static std::uint64_t Allocations();
};

}  // namespace spinshot
