#include "engine/core/Random.h"

namespace spinshot {

namespace {

struct Pcg32
{
    std::uint64_t state = 0x853c49e6748fea9bULL;
    std::uint64_t increment = 0xda3e39cb94b95bdbULL;
};

Pcg32 generator;

}  // namespace

void Random::Seed(std::uint64_t seed)
{
    generator.state = 0;
    generator.increment = (seed << 1u) | 1u;
    Next();
    generator.state += seed;
    Next();
}

std::uint32_t Random::Next()
{
    std::uint64_t old = generator.state;
    generator.state = old * 6364136223846793005ULL + generator.increment;
    auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rotation = static_cast<std::uint32_t>(old >> 59u);
    return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

int Random::Range(int minInclusive, int maxExclusive)
{
    if (maxExclusive <= minInclusive)
        return minInclusive;
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Lemire's multiply-shift with rejection: uniform without modulo bias.
    std::uint64_t product = static_cast<std::uint64_t>(Next()) * span;
    auto low = static_cast<std::uint32_t>(product);
    if (low < span) {
        auto threshold = static_cast<std::uint32_t>((0x100000000ULL - span) % span);
        while (low < threshold) {
            product = static_cast<std::uint64_t>(Next()) * span;
            low = static_cast<std::uint32_t>(product);
        }
    }
    // In 64 bits: the offset exceeds INT_MAX when the range is wider than half of all ints.
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(product >> 32u));
}

float Random::Value()
{
    return static_cast<float>(static_cast<double>(Next()) / 4294967295.0);
}

float Random::Range(float minInclusive, float maxInclusive)
{
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

}  // namespace spinshot
