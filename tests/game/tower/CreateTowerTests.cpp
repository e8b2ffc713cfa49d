#include "game/tower/CreateTower.h"

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/PhysicsSystem.h"
#include "tests/game/tower/TowerScene.h"

#include <cmath>
#include <optional>
#include <set>

namespace spinshot::test {
namespace {

class CreateTowerTest : public TowerScene
{
protected:
    CreateTowerTest()
    {
        RegisterTemplates(8);
        AddThemeHolder();
    }

    static const MaterialRef& SegmentPaint(const GameObject& tier, int child)
    {
        return tier.GetTransform()
            .Child(child)
            .GetGameObject()
            .GetComponent<SigmentController>()
            ->PaintMaterial();
    }
    static float WholeDegrees(const glm::quat& rotation)
    {
        float degrees = math::YawDegrees(rotation);
        return degrees < 0.0f ? degrees + 360.0f : degrees;
    }
};

struct BuildCase
{
    int tierCount;
    std::vector<float> tierHeights;
    float coreHeight;
    float sinkDepth;
    int arrivalFrame;  // the frame of 1/60 s at speed 5 on which the tower reaches height 0
};

class CreateTowerBuildTest : public CreateTowerTest, public ::testing::WithParamInterface<BuildCase>
{};

TEST_P(CreateTowerBuildTest, StacksTiersAndCoreThenSinksAndRisesBack)
{
    const BuildCase& c = GetParam();
    CreateTower& tower = AddStageObject("Tower", true);
    tower.GetTransform().SetLocalPosition({2.0f, 0.0f, -1.0f});
    tower.GetTransform().SetLocalRotation(math::Yaw(30.5f));
    controller->SetMovingTowerCount(0);

    tower.Build(c.tierCount, false);

    const Transform& self = tower.GetTransform();
    ASSERT_EQ(self.ChildCount(), c.tierCount + 1);
    for (int i = 0; i < c.tierCount; ++i) {
        const Transform& tier = self.Child(i);
        EXPECT_NEAR(tier.LocalPosition().y, c.tierHeights[static_cast<std::size_t>(i)], 1e-5f);
        EXPECT_EQ(tier.LocalPosition().x, 0.0f);
        EXPECT_EQ(tier.LocalPosition().z, 0.0f);
    }
    const Transform& core = self.Child(c.tierCount);
    EXPECT_NE(core.GetGameObject().GetComponent<SelectCore>(), nullptr);
    EXPECT_NEAR(core.LocalPosition().y, c.coreHeight, 1e-5f);
    EXPECT_NEAR(self.LocalPosition().y, -c.sinkDepth, 1e-5f);
    EXPECT_EQ(self.LocalPosition().x, 2.0f);
    EXPECT_EQ(self.LocalPosition().z, -1.0f);
    EXPECT_TRUE(tower.IsRising());
    EXPECT_EQ(controller->MovingTowerCount(), 1);

    Step(c.arrivalFrame - 1);
    EXPECT_LT(Height(tower), 0.0f);
    Step(1);
    EXPECT_EQ(Height(tower), 0.0f);
    EXPECT_EQ(self.LocalPosition().x, 2.0f);
    // Arrival is only noticed on the next frame, which gives the count back.
    EXPECT_TRUE(tower.IsRising());
    EXPECT_EQ(controller->MovingTowerCount(), 1);
    Step(1);
    EXPECT_FALSE(tower.IsRising());
    EXPECT_EQ(controller->MovingTowerCount(), 0);
    Step(5);
    EXPECT_EQ(controller->MovingTowerCount(), 0);
}

// 0.3 units take 3.6 frames; 2.1 units (0.42 s) take 25.2 frames.
INSTANTIATE_TEST_SUITE_P(Stacks, CreateTowerBuildTest,
                         ::testing::Values(BuildCase{0, {}, 0.0f, 0.3f, 4},
                                           BuildCase{1, {0.3f}, 0.6f, 0.9f, 11},
                                           BuildCase{3, {0.3f, 0.9f, 1.5f}, 1.8f, 2.1f, 26}));

TEST_F(CreateTowerTest, TierYawsAreWholeWorldDegreesDrawnPerTierAndTheCoreIsUnturned)
{
    CreateTower& tower = AddStageObject("Tower", false);
    tower.GetTransform().SetLocalRotation(math::Yaw(30.5f));
    Random::Seed(11);
    std::vector<int> expected;
    for (int i = 0; i < 3; ++i)
        expected.push_back(Random::Range(0, 360));
    Random::Seed(11);

    tower.Build(3, false);

    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(WholeDegrees(tower.GetTransform().Child(i).Rotation()),
                    static_cast<float>(expected[static_cast<std::size_t>(i)]), 1e-3f)
            << "tier " << i;
    glm::quat core = tower.GetTransform().Child(3).Rotation();
    EXPECT_NEAR(std::abs(glm::dot(core, glm::quat(1.0f, 0.0f, 0.0f, 0.0f))), 1.0f, 1e-5f);
}

TEST_F(CreateTowerTest, PrePaintPicksStartAtChildZeroAndStepZeroToTwoChildren)
{
    std::set<int> highestPicks;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        CreateTower& tower = AddStageObject("Tower" + std::to_string(seed), false);
        // Replay the draws of Build: three yaws, then three steps per tier, then the core mesh.
        Random::Seed(seed);
        for (int i = 0; i < 3; ++i)
            Random::Range(0, 360);
        std::vector<std::set<int>> expected(3);
        for (std::set<int>& picks : expected) {
            int index = 0;
            for (int pick = 0; pick < 3; ++pick) {
                picks.insert(index);
                index += Random::Range(0, 3);
            }
        }
        Random::Seed(seed);

        tower.Build(3, true);

        for (int t = 0; t < 3; ++t) {
            const GameObject& tier = tower.GetTransform().Child(t).GetGameObject();
            std::set<int> painted;
            for (int child = 0; child < 8; ++child)
                if (SegmentPaint(tier, child) == segmentMaterial)
                    painted.insert(child);
                else
                    EXPECT_EQ(SegmentPaint(tier, child), nullptr);
            EXPECT_EQ(painted, expected[static_cast<std::size_t>(t)]) << "seed " << seed;
            EXPECT_TRUE(painted.contains(0));
            EXPECT_LE(*painted.rbegin(), 4);
            highestPicks.insert(*painted.rbegin());
        }
        // The last painted tier is the highest one.
        EXPECT_EQ(controller->ActiveTier(), &tower.GetTransform().Child(2).GetGameObject());
    }
    // Forty towers reach every last pick from 0 to 4, so the bound above is not vacuous.
    EXPECT_EQ(highestPicks, (std::set<int>{0, 1, 2, 3, 4}));
}

TEST_F(CreateTowerTest, WithoutPrePaintNoSegmentIsPaintedAndTheActiveTierIsUntouched)
{
    CreateTower& tower = AddStageObject("Tower", false);
    tower.Build(2, false);
    for (int t = 0; t < 2; ++t)
        for (int child = 0; child < 8; ++child)
            EXPECT_EQ(SegmentPaint(tower.GetTransform().Child(t).GetGameObject(), child), nullptr);
    EXPECT_EQ(controller->ActiveTier(), nullptr);
}

TEST_F(CreateTowerTest, PrePaintOnTooSmallATierLogsAndPaintsWhatExists)
{
    world.RegisterTemplate("SmallTier", [this](World& w) -> GameObject& {
        GameObject& tier = w.CreateObject("SmallTier");
        GameObject& segment = GameObject::Create("Segment0", &tier.GetTransform());
        segment.AddComponent<MeshRenderer>();
        segment.AddComponent<SigmentController>().startMaterial = startMaterial;
        return tier;
    });
    CreateTower& tower = AddStageObject("Tower", false);
    tower.tierTemplate = world.GetTemplate("SmallTier");
    // Find a seed whose second or third pick lands past the only segment.
    std::uint64_t seed = 1;
    for (;; ++seed) {
        Random::Seed(seed);
        Random::Range(0, 360);
        int first = Random::Range(0, 3);
        if (first + Random::Range(0, 3) > 0)
            break;
    }
    Random::Seed(seed);
    Log::StartCapture();

    tower.Build(1, true);

    EXPECT_EQ(SegmentPaint(tower.GetTransform().Child(0).GetGameObject(), 0), segmentMaterial);
    EXPECT_TRUE(Log::CapturedContains("pre-painting needs segments"));
    Log::StopCapture();
}

TEST_F(CreateTowerTest, EveryCoreOfTheTowerGetsTheSameDrawnMesh)
{
    CreateTower& tower = AddStageObject("Tower", false);
    // A second core already standing under the tower, and a plain child without SelectCore.
    GameObject& extraCore = world.Instantiate(world.GetTemplate("Core"), &tower.GetTransform());
    GameObject::Create("Plain", &tower.GetTransform());
    for (int seed = 1; seed <= 8; ++seed) {
        Random::Seed(static_cast<std::uint64_t>(seed));
        for (int i = 0; i < 2; ++i)
            Random::Range(0, 360);
        int expected = Random::Range(0, 4);
        Random::Seed(static_cast<std::uint64_t>(seed));
        tower.GetTransform().SetLocalPosition(glm::vec3(0.0f));
        tower.Build(2, false);
        const Transform& builtCore =
            tower.GetTransform().Child(tower.GetTransform().ChildCount() - 1);
        EXPECT_EQ(builtCore.GetGameObject().GetComponent<MeshFilter>()->mesh,
                  coreMeshes[static_cast<std::size_t>(expected)]);
        EXPECT_EQ(extraCore.GetComponent<MeshFilter>()->mesh,
                  coreMeshes[static_cast<std::size_t>(expected)]);
    }
}

TEST_F(CreateTowerTest, ObjectThatDoesNotCountNeverChangesTheMovingCount)
{
    CreateTower& wall = AddStageObject("Wall1", false);
    controller->SetMovingTowerCount(2);
    for (int round = 0; round < 3; ++round) {
        wall.GetTransform().SetLocalPosition({0.0f, -0.5f, 0.0f});
        wall.StartRising();
        wall.StartRising();
        EXPECT_EQ(controller->MovingTowerCount(), 2);
        Step(10);
        EXPECT_EQ(Height(wall), 0.0f);
        EXPECT_FALSE(wall.IsRising());
        EXPECT_EQ(controller->MovingTowerCount(), 2);
    }
}

TEST_F(CreateTowerTest, RisingAtRestHeightGivesTheCountBackOnTheNextFrame)
{
    CreateTower& tower = AddStageObject("Tower", true);
    controller->SetMovingTowerCount(1);
    tower.StartRising();
    EXPECT_EQ(controller->MovingTowerCount(), 2);
    Step(1);
    EXPECT_FALSE(tower.IsRising());
    EXPECT_EQ(controller->MovingTowerCount(), 1);
    EXPECT_EQ(Height(tower), 0.0f);
}

struct LowerCase
{
    bool halfStep;
    float target;
    bool rotatingAfter;
};

class CreateTowerLowerTest : public CreateTowerTest, public ::testing::WithParamInterface<LowerCase>
{};

TEST_P(CreateTowerLowerTest, SinksByItsStepAndOnlyAHalfStepStopsTheTurning)
{
    const LowerCase& c = GetParam();
    CreateTower& tower = AddStageObject("Tower", true);
    RotateTower& rotate = *tower.GetGameObject().GetComponent<RotateTower>();
    rotate.speedCurve = Curve::Constant(1.0f);

    tower.Lower(c.halfStep);

    EXPECT_EQ(rotate.rotating, c.rotatingAfter);
    EXPECT_TRUE(tower.IsLowering());
    EXPECT_EQ(controller->MovingTowerCount(), 0);
    glm::quat before = tower.GetTransform().LocalRotation();
    Step(20);
    EXPECT_EQ(Height(tower), c.target);
    EXPECT_FALSE(tower.IsLowering());
    EXPECT_EQ(tower.GetTransform().LocalRotation() == before, !c.rotatingAfter);
}

INSTANTIATE_TEST_SUITE_P(Steps, CreateTowerLowerTest,
                         ::testing::Values(LowerCase{true, -0.3f, false},
                                           LowerCase{false, -0.6f, true}));

TEST_F(CreateTowerTest, SecondLowerMeasuresFromTheHeightReachedSoFar)
{
    CreateTower& tower = AddStageObject("Tower", false);
    tower.Lower(false);
    Step(3);
    float reached = Height(tower);
    ASSERT_GT(reached, -0.6f);
    ASSERT_LT(reached, 0.0f);

    tower.Lower(false);
    Step(30);

    EXPECT_FLOAT_EQ(Height(tower), reached - 0.6f);
    EXPECT_FALSE(tower.IsLowering());
}

TEST_F(CreateTowerTest, WhenRisingAndLoweringTheRiseStepComesFirst)
{
    CreateTower& tower = AddStageObject("Tower", false);
    tower.GetTransform().SetLocalPosition({0.0f, -0.05f, 0.0f});
    tower.StartRising();
    tower.Lower(false);  // towards -0.65
    Step(1);
    // Up to 0 (closer than a step), then down one step of 1/12; the other order ends at -0.05.
    EXPECT_NEAR(Height(tower), -1.0f / 12.0f, 1e-6f);
}

// Towers whose segments collide, in a world with a collision system: only the tiers near the
// height shots fly at keep their segments in the collision world.
class CreateTowerReachTest : public TowerScene
{
protected:
    static constexpr float kStep = CreateTower::kTierStep;
    // Shots fly at the centre of the first tier of a tower at rest.
    static constexpr float kFiringHeight = 0.5f * kStep;
    static constexpr int kSegments = 3;
    static constexpr int kRiseFrames = 320;  // 40 tiers rise 24.3 units at 5 units a second

    CreateTowerReachTest()
    {
        // Segments fill their tier's whole height, so a column of tiers leaves no gap for a ray.
        RegisterTemplates(kSegments, CollisionShape::Box({0.4f, 0.5f * kStep, 0.4f}));
        AddThemeHolder();
    }

    // The tiers whose segments all have a body; a tier with only some of them fails the test.
    std::set<int> TiersInWorld(const CreateTower& tower, int tierCount) const
    {
        std::set<int> found;
        for (int t = 0; t < tierCount; ++t) {
            const Transform& tier = tower.GetTransform().Child(t);
            int withBody = 0;
            for (int k = 0; k < kSegments; ++k)
                if (tier.Child(k).GetGameObject().GetComponent<Collider>()->Body() !=
                    kInvalidBodyId)
                    ++withBody;
            EXPECT_TRUE(withBody == 0 || withBody == kSegments) << "tier " << t;
            if (withBody == kSegments)
                found.insert(t);
        }
        return found;
    }

    // The tier of the tower that a ray across its axis at `height` meets, if any.
    std::optional<int> TierOnRay(const CreateTower& tower, float height)
    {
        physics.Step();  // the colliders take this frame's poses
        std::optional<PhysicsRayHit> hit =
            physics.RayCast({-5.0f, height, 0.0f}, {5.0f, height, 0.0f});
        if (!hit)
            return std::nullopt;
        const Transform* tier = hit->collider->GetTransform().Parent();
        const Transform& self = tower.GetTransform();
        for (int t = 0; t < self.ChildCount(); ++t)
            if (&self.Child(t) == tier)
                return t;
        return std::nullopt;
    }

    PhysicsSystem physics{world};
};

// Whether every segment of each tier is drawn; a tier with only some of them fails the test.
std::vector<bool> TiersDrawn(const CreateTower& tower, int tierCount, int segments)
{
    std::vector<bool> drawn;
    for (int t = 0; t < tierCount; ++t) {
        const Transform& tier = tower.GetTransform().Child(t);
        int enabled = 0;
        for (int k = 0; k < segments; ++k)
            if (tier.Child(k).GetGameObject().GetComponent<MeshRenderer>()->Enabled())
                ++enabled;
        EXPECT_TRUE(enabled == 0 || enabled == segments) << "tier " << t;
        drawn.push_back(enabled == segments);
    }
    return drawn;
}

TEST_F(CreateTowerReachTest, TiersSunkWholeBelowTheRestingHeightAreNotDrawnUntilTheyRise)
{
    constexpr int kTiers = 5;
    CreateTower& tower = AddStageObject("Tower", false);
    tower.Build(kTiers, false);
    // Sunk by the tower's whole height: every tier is under the resting height.
    EXPECT_EQ(TiersDrawn(tower, kTiers, kSegments), std::vector<bool>(kTiers, false));

    // A tier shows from the frame its top rises above the resting height.
    Step(8);  // 8 frames at 5 units a second: 0.67 units, the first tier's top is above
    std::vector<bool> risen = TiersDrawn(tower, kTiers, kSegments);
    float height = Height(tower);
    for (int t = 0; t < kTiers; ++t)
        EXPECT_EQ(risen[static_cast<std::size_t>(t)],
                  height + kStep * static_cast<float>(t + 1) > 0.0f)
            << "tier " << t << " at tower height " << height;

    Step(kRiseFrames);
    EXPECT_EQ(TiersDrawn(tower, kTiers, kSegments), std::vector<bool>(kTiers, true));

    // Cleared tiers sink out of sight one by one; the one at the surface is still drawn.
    tower.Lower(false);
    Step(30);
    tower.Lower(false);
    Step(30);
    EXPECT_EQ(TiersDrawn(tower, kTiers, kSegments),
              (std::vector<bool>{false, false, true, true, true}));
}

struct ReachCase
{
    int tierCount;
    int fullLowers;      // cleared tiers, each a full step down
    bool lastHalfLower;  // then the half step that follows the last tier
    std::set<int> inWorld;
};

class CreateTowerReachTableTest : public CreateTowerReachTest,
                                  public ::testing::WithParamInterface<ReachCase>
{};

TEST_P(CreateTowerReachTableTest, OnlyTiersNearTheFiringHeightStayInTheCollisionWorld)
{
    const ReachCase& c = GetParam();
    CreateTower& tower = AddStageObject("Tower", false);
    tower.Build(c.tierCount, false);
    Step(kRiseFrames);
    ASSERT_FALSE(tower.IsRising());
    for (int k = 0; k < c.fullLowers; ++k) {
        tower.Lower(false);
        Step(30);
    }
    if (c.lastHalfLower) {
        tower.Lower(true);
        Step(30);
    }
    ASSERT_FALSE(tower.IsLowering());

    EXPECT_EQ(TiersInWorld(tower, c.tierCount), c.inWorld);
    for (int t = 0; t <= c.tierCount; ++t)
        EXPECT_EQ(tower.TierInReach(t), c.inWorld.contains(t)) << "tier " << t;
    // The tier being shot is met just under the firing height (the last half step leaves its
    // top face there); the centre of any tier out of reach is passed by a ray, as nothing of
    // it is left in the collision world.
    float towerHeight = Height(tower);
    EXPECT_EQ(TierOnRay(tower, kFiringHeight - 0.05f), std::optional<int>(c.fullLowers))
        << "the tier standing at the firing height";
    for (int t = 0; t < c.tierCount; ++t) {
        float centre = towerHeight + kFiringHeight + kStep * static_cast<float>(t);
        std::optional<int> met = TierOnRay(tower, centre);
        if (c.inWorld.contains(t))
            EXPECT_EQ(met, std::optional<int>(t)) << "tier " << t;
        else
            EXPECT_EQ(met, std::nullopt) << "tier " << t;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Heights, CreateTowerReachTableTest,
    ::testing::Values(ReachCase{1, 0, false, {0}}, ReachCase{5, 0, false, {0, 1}},
                      ReachCase{5, 2, false, {1, 2, 3}}, ReachCase{5, 4, false, {3, 4}},
                      ReachCase{5, 4, true, {4}}, ReachCase{40, 0, false, {0, 1}},
                      ReachCase{40, 20, false, {19, 20, 21}}));

TEST_F(CreateTowerReachTest, TheFiringHeightNeverMeetsAHoleWhileTheTowerRisesOrSinks)
{
    constexpr int kTiers = 6;
    CreateTower& tower = AddStageObject("Tower", false);
    tower.Build(kTiers, false);
    int framesWithTowerAcross = 0;
    for (int frame = 0; frame < kRiseFrames && tower.IsRising(); ++frame) {
        // Until the column's top has risen past the firing height there is nothing to meet.
        float top = Height(tower) + kStep * static_cast<float>(kTiers);
        if (top > kFiringHeight + 0.01f) {
            EXPECT_TRUE(TierOnRay(tower, kFiringHeight).has_value()) << "rising, frame " << frame;
            ++framesWithTowerAcross;
        }
        Step(1);
    }
    EXPECT_GT(framesWithTowerAcross, 0);
    for (int lowers = 0; lowers + 1 < kTiers; ++lowers) {
        tower.Lower(false);
        for (int frame = 0; frame < 10; ++frame) {
            Step(1);
            EXPECT_TRUE(TierOnRay(tower, kFiringHeight).has_value())
                << "lowering " << lowers << ", frame " << frame;
        }
        ASSERT_FALSE(tower.IsLowering());
    }
}

}  // namespace
}  // namespace spinshot::test
