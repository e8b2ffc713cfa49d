#include "game/tower/RotateTower.h"

#include "engine/core/MathUtil.h"
#include "game/tower/SpeedRange.h"
#include "tests/game/tower/TowerScene.h"

#include <vector>

namespace spinshot::test {
namespace {

class RotateTowerTest : public TowerScene
{
protected:
    RotateTower& AddTurner(const Curve& curve, float speed = 3.0f)
    {
        RotateTower& rotate = world.CreateObject("Tower").AddComponent<RotateTower>();
        rotate.speedCurve = curve;
        rotate.speed = speed;
        return rotate;
    }
    static float Yaw(const RotateTower& rotate)
    {
        return math::YawDegrees(rotate.GetTransform().LocalRotation());
    }
};

struct TurnCase
{
    const char* name;
    Curve curve;
    float speed;
    float speedFactor;  // min and max of the applied range; 0 applies none
    double frameSeconds;
    float expectedDegrees;  // turn of the first frame
};

class RotateTowerTurnTest : public RotateTowerTest, public ::testing::WithParamInterface<TurnCase>
{};

TEST_P(RotateTowerTurnTest, TurnsByTheCurveValueAtTheAdvancedParameter)
{
    const TurnCase& c = GetParam();
    RotateTower& rotate = AddTurner(c.curve, c.speed);
    if (c.speedFactor > 0.0f)
        rotate.ApplySpeedRange(SpeedRange(c.speedFactor, c.speedFactor));
    Step(1, c.frameSeconds);
    EXPECT_NEAR(Yaw(rotate), c.expectedDegrees, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Rates, RotateTowerTurnTest,
    ::testing::Values(
        // 1/60 s x speed 3 x 1 x 100.
        TurnCase{"CurveOneSpeedThree", Curve::Constant(1.0f), 3.0f, 0.0f, 1.0 / 60.0, 5.0f},
        TurnCase{"DefaultFactorReadsTheCurveAtZero", Curve::Linear(1.0f, 0.0f), 3.0f, 0.0f,
                 1.0 / 60.0, 5.0f},
        TurnCase{"FlatZeroCurveStandsStill", Curve::Constant(0.0f), 3.0f, 0.0f, 1.0 / 60.0, 0.0f},
        TurnCase{"HalfSpeed", Curve::Constant(1.0f), 1.5f, 0.0f, 1.0 / 60.0, 2.5f},
        // Parameter 0.1 x 2.5 x 0.4 = 0.1, where the line is 0.1: 0.1 x 3 x 0.1 x 100.
        TurnCase{"EvaluatedAfterTheStep", Curve::Linear(0.0f, 1.0f), 3.0f, 2.5f, 0.1, 3.0f}),
    [](const ::testing::TestParamInfo<TurnCase>& info) { return std::string(info.param.name); });

TEST_F(RotateTowerTest, WithoutASpeedRangeTheParameterStaysAtZero)
{
    RotateTower& rotate = AddTurner(Curve::Linear(1.0f, 0.0f));
    Step(90);
    EXPECT_EQ(rotate.CurveTime(), 0.0f);
    EXPECT_EQ(rotate.SpeedFactor(), 0.0f);
    // 90 frames of 5 degrees each, wrapped to (-180, 180].
    EXPECT_NEAR(Yaw(rotate), 90.0f, 1e-2f);
}

TEST_F(RotateTowerTest, RangeWithEqualEndsAlwaysGivesThatFactor)
{
    RotateTower& rotate = AddTurner(Curve::Constant(1.0f));
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        Random::Seed(seed);
        rotate.ApplySpeedRange(SpeedRange(1.25f, 1.25f));
        EXPECT_EQ(rotate.SpeedFactor(), 1.25f);
    }
}

TEST_F(RotateTowerTest, ANewCycleStartsOnlyOnceTheParameterIsAboveOne)
{
    RotateTower& rotate = AddTurner(Curve::Constant(1.0f));
    // 0.25 s x 2.5 x 0.4 = 0.25 per frame, all exact in float.
    rotate.ApplySpeedRange(SpeedRange(2.5f, 2.5f));
    std::vector<float> seen;
    for (int frame = 0; frame < 7; ++frame) {
        Step(1, 0.25);
        seen.push_back(rotate.CurveTime());
    }
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f, 1.25f, 0.25f, 0.5f}));
}

TEST_F(RotateTowerTest, RandomDirectionIsDrawnAfreshAtEachCycleStart)
{
    RotateTower& rotate = AddTurner(Curve::Constant(1.0f));
    rotate.randomDirection = true;
    rotate.ApplySpeedRange(SpeedRange(2.5f, 2.5f));
    constexpr int kCycles = 24;
    Random::Seed(5);
    std::vector<int> expected;
    for (int i = 0; i < kCycles; ++i)
        expected.push_back(Random::Range(0, 100) < 50 ? 1 : -1);
    Random::Seed(5);

    // Cycles of five 0.25 s frames: parameters 0.25 ... 1.25, then a new cycle at 0.25.
    Step(4, 0.25);
    std::vector<int> seen;
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        EXPECT_EQ(rotate.Direction(), cycle == 0 ? 1 : seen.back());
        Step(1, 0.25);
        ASSERT_EQ(rotate.CurveTime(), 1.25f);
        Step(1, 0.25);
        ASSERT_EQ(rotate.CurveTime(), 0.25f);
        seen.push_back(rotate.Direction());
        Step(3, 0.25);
    }
    EXPECT_EQ(seen, expected);
    // The draw can repeat a direction, so it is not a toggle.
    bool repeated = false;
    for (std::size_t i = 1; i < seen.size(); ++i)
        repeated = repeated || seen[i] == seen[i - 1];
    EXPECT_TRUE(repeated);
}

TEST_F(RotateTowerTest, TurnsTheOtherWayWhenTheDirectionIsNegative)
{
    RotateTower& rotate = AddTurner(Curve::Constant(1.0f));
    rotate.randomDirection = true;
    rotate.ApplySpeedRange(SpeedRange(2.5f, 2.5f));
    // Run into a cycle start that draws -1.
    for (int guard = 0; guard < 200 && rotate.Direction() == 1; ++guard)
        Step(1, 0.25);
    ASSERT_EQ(rotate.Direction(), -1);
    float before = Yaw(rotate);
    Step(1, 1.0 / 60.0);
    float turned = Yaw(rotate) - before;
    if (turned > 180.0f)
        turned -= 360.0f;
    EXPECT_NEAR(turned, -5.0f, 1e-3f);
}

TEST_F(RotateTowerTest, WithoutRandomDirectionTheDirectionStaysPositive)
{
    RotateTower& rotate = AddTurner(Curve::Constant(1.0f));
    rotate.ApplySpeedRange(SpeedRange(2.5f, 2.5f));
    for (int frame = 0; frame < 60; ++frame) {
        Step(1, 0.25);
        ASSERT_EQ(rotate.Direction(), 1);
    }
}

TEST_F(RotateTowerTest, RotatingFalseFreezesAngleAndParameterAtOnce)
{
    RotateTower& rotate = AddTurner(Curve::Constant(1.0f));
    rotate.ApplySpeedRange(SpeedRange(0.5f, 0.5f));
    Step(10);
    glm::quat angle = rotate.GetTransform().LocalRotation();
    float parameter = rotate.CurveTime();
    ASSERT_GT(parameter, 0.0f);

    rotate.rotating = false;
    Step(30);

    EXPECT_EQ(rotate.GetTransform().LocalRotation(), angle);
    EXPECT_EQ(rotate.CurveTime(), parameter);
}

}  // namespace
}  // namespace spinshot::test
