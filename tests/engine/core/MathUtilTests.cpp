#include "engine/core/MathUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace spinshot::math {
namespace {

bool Near(const glm::vec3& a, const glm::vec3& b)
{
    return glm::length(a - b) < 1e-4f;
}

bool SameRotation(const glm::quat& a, const glm::quat& b)
{
    return std::abs(glm::dot(a, b)) > 1.0f - 1e-5f;
}

struct LookCase
{
    const char* name;
    glm::vec3 forward;
    glm::vec3 up;
};

class MathUtilLookRotationTest : public testing::TestWithParam<LookCase>
{};

TEST_P(MathUtilLookRotationTest, TurnsForwardOntoTheDirectionWithUpAsUprightAsPossible)
{
    const LookCase& c = GetParam();
    glm::quat rotation = LookRotation(c.forward, c.up);

    EXPECT_NEAR(glm::length(rotation), 1.0f, 1e-5f);
    glm::vec3 forward = rotation * kForward;
    glm::vec3 up = rotation * kUp;
    EXPECT_TRUE(Near(forward, glm::normalize(c.forward)));
    EXPECT_NEAR(glm::dot(forward, up), 0.0f, 1e-5f);
    // Up lies in the plane of forward and the wanted up, on the wanted side.
    glm::vec3 wanted = glm::normalize(c.up);
    if (glm::length(glm::cross(wanted, forward)) > 1e-3f) {
        EXPECT_NEAR(glm::dot(up, glm::cross(wanted, forward)), 0.0f, 1e-5f);
        EXPECT_GT(glm::dot(up, wanted), 0.0f);
    }
    EXPECT_FALSE(std::isnan(up.x) || std::isnan(up.y) || std::isnan(up.z));
}

INSTANTIATE_TEST_SUITE_P(
    Directions, MathUtilLookRotationTest,
    testing::Values(LookCase{"Ahead", {0.0f, 0.0f, 1.0f}, kUp},
                    LookCase{"Behind", {0.0f, 0.0f, -3.0f}, kUp},
                    LookCase{"Right", {2.0f, 0.0f, 0.0f}, kUp},
                    LookCase{"DownAndAhead", {0.0f, -1.0f, 1.0f}, kUp},
                    LookCase{"Oblique", {1.0f, 2.0f, -3.0f}, kUp},
                    LookCase{"StraightUp", {0.0f, 1.0f, 0.0f}, kUp},
                    LookCase{"StraightDown", {0.0f, -5.0f, 0.0f}, kUp},
                    LookCase{"SidewaysUp", {0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f}}),
    [](const testing::TestParamInfo<LookCase>& info) { return info.param.name; });

TEST(MathUtilTest, LookRotationOfNothingIsTheIdentity)
{
    EXPECT_TRUE(SameRotation(LookRotation(glm::vec3(0.0f)), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)));
}

TEST(MathUtilTest, LookRotationAheadIsTheMatchingYaw)
{
    EXPECT_TRUE(SameRotation(LookRotation({1.0f, 0.0f, 1.0f}), Yaw(45.0f)));
    EXPECT_TRUE(SameRotation(LookRotation({-1.0f, 0.0f, 0.0f}), Yaw(-90.0f)));
}

TEST(MathUtilTest, SlerpGoesAlongTheShorterArcAndClampsT)
{
    glm::quat from = Yaw(0.0f);
    glm::quat to = Yaw(90.0f);
    EXPECT_TRUE(SameRotation(Slerp(from, to, 0.0f), from));
    EXPECT_TRUE(SameRotation(Slerp(from, to, 1.0f), to));
    EXPECT_TRUE(SameRotation(Slerp(from, to, 0.5f), Yaw(45.0f)));
    EXPECT_TRUE(SameRotation(Slerp(from, to, 2.0f), to));
    EXPECT_TRUE(SameRotation(Slerp(from, to, -1.0f), from));
    // The same end rotation written with the opposite sign must not take the long way.
    EXPECT_TRUE(SameRotation(Slerp(from, -to, 0.5f), Yaw(45.0f)));
    EXPECT_TRUE(SameRotation(Slerp(Yaw(170.0f), Yaw(-170.0f), 0.5f), Yaw(180.0f)));
}

class MathUtilYawTest : public testing::TestWithParam<float>
{};

TEST_P(MathUtilYawTest, YawDegreesReadsBackTheYawInRange)
{
    float degrees = GetParam();
    float read = YawDegrees(Yaw(degrees));
    float expected = degrees <= -180.0f ? degrees + 360.0f : degrees;
    EXPECT_NEAR(read, expected, 1e-3f);
    EXPECT_GT(read, -180.0f);
    EXPECT_LE(read, 180.0f);
}

INSTANTIATE_TEST_SUITE_P(Angles, MathUtilYawTest,
                         testing::Values(-179.0f, -90.0f, -30.0f, 0.0f, 45.0f, 90.0f, 179.0f,
                                         180.0f, -180.0f));

TEST(MathUtilTest, YawTurnsForwardTowardsPositiveX)
{
    EXPECT_TRUE(Near(Yaw(90.0f) * kForward, {1.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(Near(Yaw(-90.0f) * kForward, {-1.0f, 0.0f, 0.0f}));
}

TEST(MathUtilTest, MoveTowardsStepsAtMostTheDistanceAndNeverPasses)
{
    glm::vec3 from{0.0f, 0.0f, 0.0f};
    glm::vec3 to{3.0f, 4.0f, 0.0f};
    EXPECT_TRUE(Near(MoveTowards(from, to, 1.0f), {0.6f, 0.8f, 0.0f}));
    EXPECT_EQ(MoveTowards(from, to, 5.0f), to);
    EXPECT_EQ(MoveTowards(from, to, 50.0f), to);
    EXPECT_EQ(MoveTowards(to, to, 1.0f), to);

    EXPECT_FLOAT_EQ(MoveTowards(10.0f, 4.0f, 2.5f), 7.5f);
    EXPECT_FLOAT_EQ(MoveTowards(4.0f, 10.0f, 2.5f), 6.5f);
    EXPECT_FLOAT_EQ(MoveTowards(4.0f, 5.0f, 2.5f), 5.0f);
}

TEST(MathUtilTest, NearlyEqualToleratesRoundingOnly)
{
    EXPECT_TRUE(NearlyEqual({1.0f, 2.0f, 3.0f}, {1.0f, 2.0f, 3.000001f}));
    EXPECT_FALSE(NearlyEqual({1.0f, 2.0f, 3.0f}, {1.0f, 2.0f, 3.0001f}));
}

}  // namespace
}  // namespace spinshot::math
