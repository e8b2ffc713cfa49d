#include "engine/core/Log.h"
#include "engine/physics/CollisionWorldFactory.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace spinshot {
namespace {

constexpr float kStepSeconds = 0.02f;

Pose At(glm::vec3 position, glm::vec3 scale = glm::vec3(1.0f), glm::quat rotation = {1, 0, 0, 0})
{
    return Pose{position, rotation, scale};
}

glm::quat AboutZ(float degrees)
{
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1));
}

template <typename Case> std::string CaseName(const ::testing::TestParamInfo<Case>& tested)
{
    return tested.param.name;
}

using Pair = std::pair<BodyId, BodyId>;

std::vector<Pair> Pairs(const std::vector<ContactEvent>& events)
{
    std::vector<Pair> pairs;
    for (const ContactEvent& event : events)
        pairs.emplace_back(event.a, event.b);
    return pairs;
}

class BulletCollisionWorldTest : public ::testing::Test
{
protected:
    std::unique_ptr<CollisionWorld> world = CreateBulletCollisionWorld();

    BodyId AddBox(glm::vec3 position, glm::vec3 halfExtents = glm::vec3(0.5f))
    {
        return world->AddBody({.shape = CollisionShape::Box(halfExtents)}, At(position));
    }

    std::vector<ContactEvent> Step()
    {
        std::vector<ContactEvent> events;
        world->DetectContacts(events);
        return events;
    }
};

TEST_F(BulletCollisionWorldTest, EnterIsReportedOnceWhileTouchingAndAgainAfterSeparation)
{
    const BodyId left = AddBox({0, 0, 0});
    const BodyId right = AddBox({0.9f, 0, 0});

    const std::vector<ContactEvent> first = Step();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].a, left);
    EXPECT_EQ(first[0].b, right);
    EXPECT_FALSE(first[0].isTrigger);
    EXPECT_NEAR(first[0].point.x, 0.45f, 0.1f);

    for (int step = 0; step < 3; ++step) {
        world->SetPose(right, At({0.9f, 0, 0}));
        EXPECT_TRUE(Step().empty()) << "still touching at step " << step;
    }

    // A gap this small keeps the pair in Bullet's broadphase, with its kept contact points.
    world->SetPose(right, At({1.03f, 0, 0}));
    EXPECT_TRUE(Step().empty());
    world->SetPose(right, At({0.9f, 0, 0}));
    EXPECT_EQ(Pairs(Step()), (std::vector<Pair>{{left, right}}));

    world->SetPose(right, At({3, 0, 0}));
    EXPECT_TRUE(Step().empty());
    world->SetPose(right, At({0.9f, 0, 0}));
    EXPECT_EQ(Pairs(Step()), (std::vector<Pair>{{left, right}}));
}

// Bullet keeps contact points a little apart as well (sphere against box does); those must not
// count as touching.
TEST_F(BulletCollisionWorldTest, OnlyMeetingSurfacesTouch)
{
    const struct
    {
        const char* name;
        CollisionShape shape;
        float halfWidth;
    } cases[] = {{"box", CollisionShape::Box(glm::vec3(0.5f)), 0.5f},
                 {"sphere", CollisionShape::Sphere(1.0f), 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        world = CreateBulletCollisionWorld();
        world->AddBody({.shape = c.shape}, At({0, 0, 0}));
        const float meetX = c.halfWidth + 0.5f;
        const BodyId box = AddBox({meetX + 0.01f, 0, 0});
        EXPECT_TRUE(Step().empty());
        world->SetPose(box, At({meetX, 0, 0}));
        EXPECT_EQ(Step().size(), 1u);
    }
}

TEST_F(BulletCollisionWorldTest, ScaleChangedBySetPoseMovesTheSurface)
{
    const BodyId box = AddBox({0, 0, 0});
    const BodyId probe = world->AddBody({.shape = CollisionShape::Sphere(0.05f)}, At({1.2f, 0, 0}));
    EXPECT_TRUE(Step().empty());

    world->SetPose(box, At({0, 0, 0}, {3, 1, 1}));
    EXPECT_EQ(Pairs(Step()), (std::vector<Pair>{{box, probe}}));
    world->SetPose(box, At({0, 0, 0}));
    EXPECT_TRUE(Step().empty());
    world->SetPose(box, At({0, 0, 0}, {3, 1, 1}));
    EXPECT_EQ(Step().size(), 1u);
}

// A shape at the origin and how far its surface reaches along +X once posed.
struct ShapeReachCase
{
    std::string name;
    CollisionShape shape;
    Pose pose;
    float reachX;
};

std::vector<glm::vec3> CubeCorners(float half)
{
    std::vector<glm::vec3> corners;
    for (float x : {-half, half})
        for (float y : {-half, half})
            for (float z : {-half, half})
                corners.emplace_back(x, y, z);
    return corners;
}

class ShapeReachTest : public BulletCollisionWorldTest,
                       public ::testing::WithParamInterface<ShapeReachCase>
{};

// A small probe just beyond the surface must not touch; just inside it must, each time it
// comes back in.
TEST_P(ShapeReachTest, ProbeTouchesOnlyInsideTheSurface)
{
    constexpr float kProbeRadius = 0.05f;
    constexpr float kSlack = 0.01f;
    const ShapeReachCase& c = GetParam();
    const Pose outside = At({c.reachX + kProbeRadius + kSlack, 0, 0});
    const Pose inside = At({c.reachX + kProbeRadius - kSlack, 0, 0});
    const BodyId shape = world->AddBody({.shape = c.shape}, c.pose);
    const BodyId probe = world->AddBody({.shape = CollisionShape::Sphere(kProbeRadius)}, outside);
    EXPECT_TRUE(Step().empty()) << "touches from outside";

    for (int entry = 0; entry < 2; ++entry) {
        world->SetPose(probe, inside);
        const std::vector<ContactEvent> events = Step();
        ASSERT_EQ(Pairs(events), (std::vector<Pair>{{shape, probe}}))
            << "misses from inside, entry " << entry;
        EXPECT_NEAR(events[0].point.x, c.reachX, 0.05f);
        world->SetPose(probe, outside);
        EXPECT_TRUE(Step().empty()) << "still touches after leaving, entry " << entry;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeReachTest,
    ::testing::Values(
        ShapeReachCase{"Box", CollisionShape::Box({0.5f, 1, 1}), At({0, 0, 0}), 0.5f},
        ShapeReachCase{"BoxScaled", CollisionShape::Box(glm::vec3(0.5f)), At({0, 0, 0}, {3, 1, 1}),
                       1.5f},
        ShapeReachCase{"BoxMirrored", CollisionShape::Box(glm::vec3(0.5f)),
                       At({0, 0, 0}, {-2, 1, 1}), 1.0f},
        ShapeReachCase{"BoxRotated", CollisionShape::Box({0.5f, 2, 0.5f}),
                       At({0, 0, 0}, glm::vec3(1), AboutZ(90)), 2.0f},
        ShapeReachCase{"Sphere", CollisionShape::Sphere(0.5f), At({0, 0, 0}), 0.5f},
        ShapeReachCase{"SphereTakesLargestScale", CollisionShape::Sphere(0.5f),
                       At({0, 0, 0}, {1, 3, 1}), 1.5f},
        ShapeReachCase{"CapsuleUpright", CollisionShape::Capsule(0.25f, 2), At({0, 0, 0}), 0.25f},
        ShapeReachCase{"CapsuleLyingAlongX", CollisionShape::Capsule(0.25f, 2),
                       At({0, 0, 0}, glm::vec3(1), AboutZ(90)), 1.25f},
        ShapeReachCase{"CapsuleWidened", CollisionShape::Capsule(0.25f, 2),
                       At({0, 0, 0}, {1, 1, 3}), 0.75f},
        ShapeReachCase{"CapsuleStretched", CollisionShape::Capsule(0.25f, 2),
                       At({0, 0, 0}, {1, 2, 1}, AboutZ(90)), 2.25f},
        ShapeReachCase{"Hull", CollisionShape::ConvexHull(CubeCorners(0.5f)), At({0, 0, 0}), 0.5f},
        ShapeReachCase{"HullScaled", CollisionShape::ConvexHull(CubeCorners(0.5f)),
                       At({0, 0, 0}, glm::vec3(2)), 1.0f}),
    CaseName<ShapeReachCase>);

// A small projectile flying along +X through thin walls, one fixed step at a time.
struct SweepCase
{
    std::string name;
    float speedUnitsPerSecond;
    std::vector<float> wallXs;  // in increasing order
};

class SweptProjectileTest : public BulletCollisionWorldTest,
                            public ::testing::WithParamInterface<SweepCase>
{
protected:
    static constexpr float kProjectileRadius = 0.1f;
    static constexpr float kWallHalfThickness = 0.05f;
    static constexpr float kFlightEndX = 12.0f;

    static bool DiscreteCheckMisses(float wallX, float speed)
    {
        const float stepLength = speed * kStepSeconds;
        const float before = std::floor(wallX / stepLength) * stepLength;
        const float gap = kProjectileRadius + kWallHalfThickness;
        return wallX - before > gap && before + stepLength - wallX > gap;
    }
};

TEST_P(SweptProjectileTest, EveryWallIsHitOnceInFlightOrder)
{
    const SweepCase& c = GetParam();
    std::vector<BodyId> walls;
    bool someWallFallsBetweenSteps = false;
    for (float x : c.wallXs) {
        walls.push_back(AddBox({x, 0, 0}, {kWallHalfThickness, 1, 1}));
        someWallFallsBetweenSteps =
            someWallFallsBetweenSteps || DiscreteCheckMisses(x, c.speedUnitsPerSecond);
    }
    ASSERT_TRUE(someWallFallsBetweenSteps) << "the table must hold a wall only a sweep can hit";

    const BodyId projectile = world->AddBody(
        {.shape = CollisionShape::Sphere(kProjectileRadius), .swept = true}, At({0, 0, 0}));
    std::vector<ContactEvent> events;
    for (int step = 1; step * c.speedUnitsPerSecond * kStepSeconds < kFlightEndX; ++step) {
        world->SetPose(projectile, At({step * c.speedUnitsPerSecond * kStepSeconds, 0, 0}));
        world->DetectContacts(events);
    }

    ASSERT_EQ(events.size(), walls.size());
    for (std::size_t i = 0; i < walls.size(); ++i) {
        EXPECT_EQ(events[i].a, walls[i]) << "wall at x=" << c.wallXs[i];
        EXPECT_EQ(events[i].b, projectile);
        EXPECT_FALSE(events[i].isTrigger);
        EXPECT_NEAR(events[i].point.x, c.wallXs[i], 0.2f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Speeds, SweptProjectileTest,
    ::testing::Values(
        // 0.4 units a step: 3.0 and 9.0 fall between step ends, 5.2 sits on one.
        SweepCase{"Slow", 20.0f, {3.0f, 5.2f, 7.1f, 9.0f}},
        // 1.6 units a step: 4.0 and 9.0 fall between step ends, 6.4 sits on one.
        SweepCase{"Fast", 80.0f, {4.0f, 6.4f, 9.0f}}),
    CaseName<SweepCase>);

TEST_F(BulletCollisionWorldTest, UnsweptProjectilePassesAWallBetweenSteps)
{
    AddBox({4.0f, 0, 0}, {0.05f, 1, 1});
    const BodyId projectile =
        world->AddBody({.shape = CollisionShape::Sphere(0.1f)}, At({3.2f, 0, 0}));
    EXPECT_TRUE(Step().empty());
    world->SetPose(projectile, At({4.8f, 0, 0}));
    EXPECT_TRUE(Step().empty());
}

TEST_F(BulletCollisionWorldTest, SweepReportsTheNearerBodyFirst)
{
    const BodyId far = AddBox({4.4f, 0, 0}, {0.05f, 1, 1});
    const BodyId near = AddBox({3.6f, 0, 0}, {0.05f, 1, 1});
    const BodyId projectile =
        world->AddBody({.shape = CollisionShape::Sphere(0.1f), .swept = true}, At({3.2f, 0, 0}));
    EXPECT_TRUE(Step().empty());

    world->SetPose(projectile, At({4.8f, 0, 0}));
    EXPECT_EQ(Pairs(Step()), (std::vector<Pair>{{near, projectile}, {far, projectile}}));
}

TEST_F(BulletCollisionWorldTest, LayersThatDoNotCollideNeverReport)
{
    world->SetLayerCollision(2, 1, false);
    const BodyId one =
        world->AddBody({.shape = CollisionShape::Box(glm::vec3(0.5f)), .layer = 1}, At({0, 0, 0}));
    const BodyId two = world->AddBody({.shape = CollisionShape::Box(glm::vec3(0.5f)), .layer = 2},
                                      At({0.5f, 0, 0}));
    const BodyId three = world->AddBody({.shape = CollisionShape::Box(glm::vec3(0.5f)), .layer = 3},
                                        At({0.2f, 0, 0}));
    EXPECT_EQ(Pairs(Step()), (std::vector<Pair>{{one, three}, {two, three}}));

    // A swept layer-2 body flies through the layer-1 body and still reports nothing new.
    const BodyId projectile = world->AddBody(
        {.shape = CollisionShape::Sphere(0.1f), .layer = 2, .swept = true}, At({-2, 0, 2}));
    world->SetPose(projectile, At({2, 0, 2}));
    world->SetPose(one, At({0, 0, 2}));
    for (int step = 0; step < 3; ++step)
        EXPECT_TRUE(Step().empty());
}

TEST_F(BulletCollisionWorldTest, LayerChangeAppliesToBodiesAlreadyAdded)
{
    const BodyId one =
        world->AddBody({.shape = CollisionShape::Box(glm::vec3(0.5f)), .layer = 1}, At({0, 0, 0}));
    const BodyId two = world->AddBody({.shape = CollisionShape::Box(glm::vec3(0.5f)), .layer = 2},
                                      At({0.5f, 0, 0}));
    EXPECT_EQ(Step().size(), 1u);

    world->SetLayerCollision(1, 2, false);
    EXPECT_TRUE(Step().empty());
    EXPECT_TRUE(world->RayCast({0, 5, 0}, {0, -5, 0}, kAllLayers, false).has_value())
        << "layer pairs do not filter rays";

    world->SetLayerCollision(1, 2, true);
    EXPECT_EQ(Pairs(Step()), (std::vector<Pair>{{one, two}}));
}

TEST_F(BulletCollisionWorldTest, TriggerPairsAreFlagged)
{
    const BodyId solid = AddBox({0, 0, 0});
    const BodyId other = AddBox({0.9f, 0, 0});
    const BodyId trigger = world->AddBody(
        {.shape = CollisionShape::Box(glm::vec3(0.5f)), .isTrigger = true}, At({-0.9f, 0, 0}));
    const std::vector<ContactEvent> events = Step();
    ASSERT_EQ(Pairs(events), (std::vector<Pair>{{solid, other}, {solid, trigger}}));
    EXPECT_FALSE(events[0].isTrigger);
    EXPECT_TRUE(events[1].isTrigger);
}

TEST_F(BulletCollisionWorldTest, SweptBodyThroughATriggerIsFlagged)
{
    const BodyId trigger = world->AddBody(
        {.shape = CollisionShape::Box({0.05f, 1, 1}), .isTrigger = true}, At({4, 0, 0}));
    const BodyId projectile =
        world->AddBody({.shape = CollisionShape::Sphere(0.1f), .swept = true}, At({3.2f, 0, 0}));
    EXPECT_TRUE(Step().empty());
    world->SetPose(projectile, At({4.8f, 0, 0}));
    const std::vector<ContactEvent> events = Step();
    ASSERT_EQ(Pairs(events), (std::vector<Pair>{{trigger, projectile}}));
    EXPECT_TRUE(events[0].isTrigger);
}

TEST_F(BulletCollisionWorldTest, BodyRemovedBeforeDetectionNeverReports)
{
    const BodyId kept = AddBox({0, 0, 0});
    const BodyId removed = AddBox({0.5f, 0, 0});
    const BodyId projectile =
        world->AddBody({.shape = CollisionShape::Sphere(0.1f), .swept = true}, At({-3, 0, 0}));
    world->SetPose(projectile, At({3, 0, 0}));
    world->RemoveBody(removed);
    world->RemoveBody(projectile);
    EXPECT_TRUE(Step().empty());
    EXPECT_EQ(world->RayCast({0.5f, 5, 0}, {0.5f, -5, 0}, kAllLayers, true)->body, kept);
}

TEST_F(BulletCollisionWorldTest, BodyInTheSamePlaceAfterARemovalIsANewPair)
{
    const BodyId centre = AddBox({0, 0, 0});
    const BodyId leaving = AddBox({0.9f, 0, 0});
    const BodyId staying = AddBox({-0.9f, 0, 0});
    EXPECT_EQ(Step().size(), 2u);

    world->RemoveBody(leaving);
    EXPECT_TRUE(Step().empty()) << "the pair that stays touching must not report again";
    const BodyId returning = AddBox({0.9f, 0, 0});
    EXPECT_NE(returning, leaving);
    EXPECT_NE(returning, staying);
    EXPECT_EQ(Pairs(Step()), (std::vector<Pair>{{centre, returning}}));
}

TEST_F(BulletCollisionWorldTest, DisabledBodyIsOutOfContactsAndCastsUntilEnabledAtItsNewPose)
{
    const BodyId centre = AddBox({0, 0, 0});
    const BodyId parked = AddBox({0.9f, 0, 0});
    const BodyId projectile =
        world->AddBody({.shape = CollisionShape::Sphere(0.1f), .swept = true}, At({0.9f, 5, 0}));
    EXPECT_EQ(Pairs(Step()), (std::vector<Pair>{{centre, parked}}));

    world->SetBodyEnabled(parked, false, Pose{});
    world->SetPose(parked, At({0.9f, 0, 0.1f}));    // a pose set while disabled is kept quietly
    world->SetPose(projectile, At({0.9f, -5, 0}));  // its path crosses the disabled body
    EXPECT_TRUE(Step().empty());
    EXPECT_EQ(world->RayCast({0.9f, 5, 0}, {0.9f, -2, 0}, kAllLayers, true), std::nullopt);

    // Back where it was, still touching the centre: a new contact, as for a body added anew.
    world->SetBodyEnabled(parked, true, At({0.9f, 0, 0}));
    EXPECT_EQ(Pairs(Step()), (std::vector<Pair>{{centre, parked}}));
    EXPECT_EQ(world->RayCast({0.9f, 5, 0}, {0.9f, -2, 0}, kAllLayers, true)->body, parked);

    // Enabled somewhere else, it touches only what is there.
    world->SetBodyEnabled(parked, false, Pose{});
    world->SetBodyEnabled(parked, true, At({10, 0, 0}));
    EXPECT_TRUE(Step().empty());
    world->RemoveBody(parked);
    EXPECT_TRUE(Step().empty());
}

TEST_F(BulletCollisionWorldTest, EventsAreOrderedByPairWhateverTheAddOrder)
{
    // Ids 1..5 sit at shuffled slots of a chain in which neighbours overlap.
    const int slots[] = {3, 0, 4, 1, 2};
    auto build = [&slots](CollisionWorld& target) {
        std::vector<BodyId> ids;
        for (int slot : slots)
            ids.push_back(target.AddBody({.shape = CollisionShape::Box(glm::vec3(0.5f))},
                                         At({slot * 0.9f, 0, 0})));
        return ids;
    };
    const std::vector<BodyId> ids = build(*world);
    const std::vector<ContactEvent> events = Step();
    EXPECT_EQ(Pairs(events),
              (std::vector<Pair>{
                  {ids[0], ids[2]}, {ids[0], ids[4]}, {ids[1], ids[3]}, {ids[3], ids[4]}}));

    std::unique_ptr<CollisionWorld> twin = CreateBulletCollisionWorld();
    build(*twin);
    std::vector<ContactEvent> twinEvents;
    twin->DetectContacts(twinEvents);
    ASSERT_EQ(Pairs(twinEvents), Pairs(events));
    for (std::size_t i = 0; i < events.size(); ++i)
        EXPECT_EQ(twinEvents[i].point, events[i].point);
}

TEST_F(BulletCollisionWorldTest, UserDataReadsBackPerBody)
{
    const BodyId first = world->AddBody(
        {.shape = CollisionShape::Sphere(1), .userData = 0xFEDCBA9876543210u}, At({0, 0, 0}));
    const BodyId second =
        world->AddBody({.shape = CollisionShape::Sphere(1), .userData = 7}, At({0, 0, 0}));
    EXPECT_EQ(world->UserData(first), 0xFEDCBA9876543210u);
    EXPECT_EQ(world->UserData(second), 7u);
}

// Along +X: a trigger at 2, a layer-1 wall at 4, a removed layer-2 wall at 5, a layer-2 wall
// at 6; every box 1 unit wide.
struct RayCase
{
    std::string name;
    float fromX;
    float toX;
    std::uint32_t layerMask;
    bool includeTriggers;
    int expectedBody;  // index into the bodies above, -1 for no hit
    float expectedHitX;
};

class RayCastTest : public BulletCollisionWorldTest, public ::testing::WithParamInterface<RayCase>
{};

TEST_P(RayCastTest, ReturnsTheNearestBodyThatPassesTheFilter)
{
    const RayCase& c = GetParam();
    const std::vector<BodyId> bodies = {
        world->AddBody(
            {.shape = CollisionShape::Box(glm::vec3(0.5f)), .isTrigger = true, .layer = 1},
            At({2, 0, 0})),
        world->AddBody({.shape = CollisionShape::Box(glm::vec3(0.5f)), .layer = 1}, At({4, 0, 0})),
        world->AddBody({.shape = CollisionShape::Box(glm::vec3(0.5f)), .layer = 2}, At({5, 0, 0})),
        world->AddBody({.shape = CollisionShape::Box(glm::vec3(0.5f)), .layer = 2}, At({6, 0, 0})),
    };
    world->RemoveBody(bodies[2]);

    const std::optional<RayHit> hit =
        world->RayCast({c.fromX, 0, 0}, {c.toX, 0, 0}, c.layerMask, c.includeTriggers);
    if (c.expectedBody < 0) {
        EXPECT_FALSE(hit.has_value());
        return;
    }
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->body, bodies[c.expectedBody]);
    EXPECT_NEAR(hit->point.x, c.expectedHitX, 1e-3f);
    EXPECT_NEAR(hit->fraction, (c.expectedHitX - c.fromX) / (c.toX - c.fromX), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Filters, RayCastTest,
    ::testing::Values(RayCase{"SkipsTriggers", 0, 10, kAllLayers, false, 1, 3.5f},
                      RayCase{"IncludesTriggers", 0, 10, kAllLayers, true, 0, 1.5f},
                      RayCase{"LayerMaskSkipsNearer", 0, 10, 1u << 2, true, 3, 5.5f},
                      RayCase{"NoLayerInMask", 0, 10, 1u << 3, true, -1, 0},
                      RayCase{"TooShort", 0, 1, kAllLayers, true, -1, 0},
                      RayCase{"SkipsBodyAroundStart", 4, 10, kAllLayers, false, 3, 5.5f}),
    CaseName<RayCase>);

TEST_F(BulletCollisionWorldTest, UnusablePoseIsLoggedOnceAndIgnored)
{
    Log::StartCapture();
    AddBox({0, 0, 0});
    const BodyId other = AddBox({0.9f, 0, 0});
    EXPECT_EQ(Step().size(), 1u);

    const float nan = std::numeric_limits<float>::quiet_NaN();
    world->SetPose(other, At({nan, 0, 0}));
    world->SetPose(other, At({0.9f, 0, 0}, glm::vec3(1), glm::quat(0, 0, 0, 0)));
    EXPECT_TRUE(Step().empty()) << "the body must stay touching where it was";
    const std::optional<RayHit> hit =
        world->RayCast({1.2f, 5, 0}, {1.2f, -5, 0}, kAllLayers, false);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->body, other);

    int warnings = 0;
    for (const LogEntry& entry : Log::Captured())
        warnings += entry.level == LogLevel::Warning ? 1 : 0;
    EXPECT_EQ(warnings, 1);
    Log::StopCapture();
}

TEST_F(BulletCollisionWorldTest, ShapeWithoutSizeIsLoggedAndStillCollides)
{
    Log::StartCapture();
    world->AddBody({.shape = CollisionShape::ConvexHull({})}, At({0, 0, 0}));
    world->AddBody({.shape = CollisionShape::Sphere(-1)}, At({0, 0, 0}));
    EXPECT_TRUE(Log::CapturedContains("Collision shape"));
    Log::StopCapture();
    EXPECT_EQ(Step().size(), 1u);
}

TEST_F(BulletCollisionWorldTest, RemovingABodyTwiceAsserts)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const BodyId body = AddBox({0, 0, 0});
    world->RemoveBody(body);
    EXPECT_DEBUG_DEATH(world->RemoveBody(body), "already removed");
}

}  // namespace
}  // namespace spinshot
