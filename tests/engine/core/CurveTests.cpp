#include "engine/core/Curve.h"

#include <gtest/gtest.h>

namespace spinshot {
namespace {

struct CurvePoint
{
    float time;
    float value;
};

void ExpectPoints(const Curve& curve, std::initializer_list<CurvePoint> points)
{
    for (const CurvePoint& point : points)
        EXPECT_NEAR(curve.Evaluate(point.time), point.value, 1e-5f) << "at " << point.time;
}

TEST(CurveTest, LinearCurveIsAStraightLineHeldFlatOutside)
{
    ExpectPoints(
        Curve::Linear(2.0f, 6.0f),
        {{-1.0f, 2.0f}, {0.0f, 2.0f}, {0.25f, 3.0f}, {0.5f, 4.0f}, {1.0f, 6.0f}, {3.0f, 6.0f}});
}

TEST(CurveTest, FlatTangentsEaseInAndOut)
{
    Curve ease({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
    // Smoothstep: 3t^2 - 2t^3.
    ExpectPoints(ease, {{0.25f, 0.15625f}, {0.5f, 0.5f}, {0.75f, 0.84375f}});
}

TEST(CurveTest, SlopesAreInValueUnitsPerTimeUnitWhateverTheSpan)
{
    // Slope 1 between keys 4 time units apart is the line value = time.
    Curve line({{0.0f, 0.0f, 1.0f, 1.0f}, {4.0f, 4.0f, 1.0f, 1.0f}});
    ExpectPoints(line, {{1.0f, 1.0f}, {2.0f, 2.0f}, {3.5f, 3.5f}});
}

TEST(CurveTest, PassesThroughEveryKeyAndSortsThem)
{
    Curve curve({{1.0f, 5.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f}, {0.5f, -2.0f, 0.0f, 0.0f}});
    ASSERT_EQ(curve.Keys().size(), 3u);
    EXPECT_EQ(curve.Keys().front().time, 0.0f);
    ExpectPoints(curve, {{0.0f, 1.0f}, {0.5f, -2.0f}, {1.0f, 5.0f}, {0.25f, -0.5f}});
}

TEST(CurveTest, EmptyCurveIsZeroAndConstantIsFlat)
{
    ExpectPoints(Curve(), {{-1.0f, 0.0f}, {0.5f, 0.0f}});
    ExpectPoints(Curve::Constant(3.0f), {{-1.0f, 3.0f}, {0.0f, 3.0f}, {10.0f, 3.0f}});
}

}  // namespace
}  // namespace spinshot
