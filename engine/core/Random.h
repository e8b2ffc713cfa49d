// The one random generator of the engine, shared by every caller, seedable for reproducible
// runs (--seed) and tests. A fixed algorithm (PCG32) keeps sequences equal across platforms.
#pragma once

#include <cstdint>

namespace spinshot {

class Random
{
public:
    static void Seed(std::uint64_t seed);
    // A whole number from minInclusive up to maxExclusive; minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // A float from min to max, both ends possible.
    static float Range(float minInclusive, float maxInclusive);
    // A float from 0 to 1, both ends possible.
    static float Value();

private:
    static std::uint32_t Next();
};

}  // namespace spinshot
