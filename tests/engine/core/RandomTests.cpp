#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <vector>

namespace spinshot {
namespace {

std::vector<float> Draws(std::uint64_t seed)
{
    Random::Seed(seed);
    std::vector<float> values;
    for (int i = 0; i < 32; ++i) {
        values.push_back(static_cast<float>(Random::Range(0, 1000)));
        values.push_back(Random::Range(-1.0f, 1.0f));
        values.push_back(Random::Value());
    }
    return values;
}

TEST(RandomTest, SeededSequencesRepeatAndDifferentSeedsDiffer)
{
    std::vector<float> first = Draws(42);
    EXPECT_EQ(Draws(42), first);
    EXPECT_NE(Draws(43), first);
}

struct IntRangeCase
{
    int min;
    int max;
};

class RandomIntRangeTest : public testing::TestWithParam<IntRangeCase>
{};

TEST_P(RandomIntRangeTest, CoversEveryValueFromMinUpToButNotIncludingMax)
{
    const auto [min, max] = GetParam();
    const int span = max - min;
    const int draws = 2000 * span;
    Random::Seed(7);
    std::map<int, int> histogram;
    for (int i = 0; i < draws; ++i)
        ++histogram[Random::Range(min, max)];

    EXPECT_EQ(histogram.size(), static_cast<std::size_t>(span));
    EXPECT_EQ(histogram.begin()->first, min);
    EXPECT_EQ(histogram.rbegin()->first, max - 1);
    // Uniform within a wide margin: 2000 expected per value, spread about 45.
    for (const auto& [value, count] : histogram) {
        EXPECT_GT(count, 1700) << value;
        EXPECT_LT(count, 2300) << value;
    }
}

INSTANTIATE_TEST_SUITE_P(Ranges, RandomIntRangeTest,
                         testing::Values(IntRangeCase{0, 2}, IntRangeCase{3, 7},
                                         IntRangeCase{-3, 3}, IntRangeCase{5, 6},
                                         IntRangeCase{0, 16}));

TEST(RandomTest, IntRangeSpanningEveryIntStaysInside)
{
    Random::Seed(11);
    bool sawNegative = false;
    bool sawPositive = false;
    for (int i = 0; i < 1000; ++i) {
        int value = Random::Range(INT_MIN, INT_MAX);
        EXPECT_LT(value, INT_MAX);
        sawNegative = sawNegative || value < 0;
        sawPositive = sawPositive || value > 0;
    }
    EXPECT_TRUE(sawNegative && sawPositive);
}

TEST(RandomTest, EmptyIntRangeReturnsItsMin)
{
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_EQ(Random::Range(-4, -4), -4);
}

struct FloatRangeCase
{
    float min;
    float max;
};

class RandomFloatRangeTest : public testing::TestWithParam<FloatRangeCase>
{};

TEST_P(RandomFloatRangeTest, StaysWithinBothEndsAndSpreadsOverTheRange)
{
    const auto [min, max] = GetParam();
    Random::Seed(3);
    float lowest = max;
    float highest = min;
    for (int i = 0; i < 20000; ++i) {
        float value = Random::Range(min, max);
        ASSERT_GE(value, min);
        ASSERT_LE(value, max);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    EXPECT_LT(lowest, min + (max - min) * 0.01f);
    EXPECT_GT(highest, max - (max - min) * 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Ranges, RandomFloatRangeTest,
                         testing::Values(FloatRangeCase{0.0f, 1.0f}, FloatRangeCase{-2.5f, 2.5f},
                                         FloatRangeCase{0.1f, 0.7f},
                                         FloatRangeCase{100.0f, 100.5f}));

TEST(RandomTest, FloatRangeOfOnePointReturnsIt)
{
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

}  // namespace
}  // namespace spinshot
