#include "tests/game/shooting/ShootingScene.h"

#include "engine/physics/Collider.h"
#include "game/tower/SigmentController.h"
#include "game/tower/WallController.h"

#include <cmath>
#include <limits>

namespace spinshot::testing_shooting {
namespace {

constexpr glm::vec3 kTargetAt{0.0f, 1.0f, 6.0f};  // straight ahead of the muzzle
constexpr glm::vec3 kTargetHalfExtents{1.0f, 1.0f, 0.25f};
constexpr int kFlightSteps = 50;  // 1 s at 0.02 s, far longer than the flight

enum class TargetKind
{
    Wall,
    Segment,
    Scenery,
};

class BulletTest : public ShootingScene
{
protected:
    // A segment on a tier of its own, showing a start material of the given colour.
    SigmentController& AddSegment(const glm::vec3& at, const Color& shows,
                                  const std::string& name = "Segment")
    {
        world.BeginDeferAwake();
        GameObject& tier = Kept("Tier");
        tier.GetTransform().SetPosition(at);
        GameObject& object = GameObject::Create(name, &tier.GetTransform());
        object.AddComponent<MeshRenderer>();
        SigmentController& segment = object.AddComponent<SigmentController>();
        segment.startMaterial = MakeMaterial("Start", shows);
        AddBox(object);
        world.EndDeferAwake();
        return segment;
    }

    WallController& AddWall(const glm::vec3& at, const Color& shows)
    {
        world.BeginDeferAwake();
        GameObject& object = Kept("Wall1");
        object.tag = "Lose";
        object.GetTransform().SetPosition(at);
        object.AddComponent<MeshRenderer>();
        WallController& wall = object.AddComponent<WallController>();
        wall.startMaterial = MakeMaterial("WallStart", shows);
        AddBox(object);
        world.EndDeferAwake();
        return wall;
    }

    GameObject& AddScenery(const glm::vec3& at)
    {
        GameObject& object = Kept("Rock");
        object.GetTransform().SetPosition(at);
        AddBox(object);
        return object;
    }

    static void AddBox(GameObject& object)
    {
        object.AddComponent<Collider>().shape = CollisionShape::Box(kTargetHalfExtents);
    }

    static const MaterialRef& Shown(const Component& target)
    {
        return target.GetGameObject().GetComponent<MeshRenderer>()->material;
    }

    void FireOne()
    {
        shooter->StartFiring();
        shooter->StopFiring();
    }

    // Physics steps until the projectile in flight is gone; its last position before the step
    // that ended it is kept in lastSeen.
    void FlyUntilGone()
    {
        for (int i = 0; i < kFlightSteps && !Projectiles().empty(); ++i) {
            lastSeen = Projectiles()[0]->GetTransform().Position();
            PhysicsSteps(1);
        }
        ASSERT_TRUE(Projectiles().empty()) << "the projectile touched nothing";
    }

    glm::vec3 lastSeen{0.0f};
};

// The paint colour with its red channel one float step away: squared distance about 3.6e-15.
Color LastBitOff(const Color& color)
{
    Color off = color;
    off.r = std::nextafter(off.r, 1.0f);
    return off;
}

struct HitCase
{
    const char* name;
    TargetKind kind;
    bool showsPaintColour;  // the target's start material has the paint colour
    bool lastBitOff;        // ...except for the last bit of one channel
    Color otherColour;      // used when it does not show the paint colour
    bool fails;             // blinks with the fail material and loses the round
    bool paints;            // takes the paint and counts a hit
};

void PrintTo(const HitCase& c, std::ostream* out)
{
    *out << c.name;
}

class BulletHitTest : public BulletTest, public testing::WithParamInterface<HitCase>
{};

TEST_P(BulletHitTest, FirstContactDecidesByTagThenColour)
{
    const HitCase& c = GetParam();
    Color shows = c.otherColour;
    if (c.showsPaintColour)
        shows = c.lastBitOff ? LastBitOff(paint->GetColor()) : paint->GetColor();
    Component* target = nullptr;
    switch (c.kind) {
    case TargetKind::Wall:
        target = &AddWall(kTargetAt, shows);
        break;
    case TargetKind::Segment:
        target = &AddSegment(kTargetAt, shows);
        break;
    case TargetKind::Scenery:
        AddScenery(kTargetAt);
        break;
    }

    FireOne();
    FlyUntilGone();
    Step();

    EXPECT_EQ(RoundsLost(), c.fails ? 1 : 0);
    EXPECT_EQ(controller->TierHits(), c.paints ? 1 : 0);
    if (auto* wall = dynamic_cast<WallController*>(target)) {
        EXPECT_EQ(Shown(*wall), fail);
        EXPECT_TRUE(wall->IsFlashing());
        ASSERT_EQ(controller->Walls().size(), 1u);
        EXPECT_EQ(controller->Walls()[0].Get(), wall);
    }
    if (auto* segment = dynamic_cast<SigmentController*>(target)) {
        EXPECT_EQ(Shown(*segment), c.fails ? fail : paint);
        EXPECT_EQ(segment->IsFlashing(), c.fails);
        EXPECT_EQ(segment->PaintMaterial(), c.paints ? paint : nullptr);
        if (c.paints) {
            EXPECT_EQ(controller->ActiveTier(), &segment->GetTransform().Parent()->GetGameObject());
        }
    }
    if (c.kind != TargetKind::Wall) {
        EXPECT_TRUE(controller->Walls().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Targets, BulletHitTest,
    testing::Values(
        HitCase{"Wall", TargetKind::Wall, false, false, Color(0.3f, 0.3f, 0.8f, 1.0f), true, false},
        HitCase{"WallShowingThePaintColour", TargetKind::Wall, true, false, {}, true, false},
        HitCase{"UnpaintedSegment", TargetKind::Segment, false, false,
                Color(0.5f, 0.5f, 0.5f, 1.0f), false, true},
        HitCase{"PaintedSegment", TargetKind::Segment, true, false, {}, true, false},
        HitCase{"SegmentOffInTheLastBit", TargetKind::Segment, true, true, {}, true, false},
        // 1e-4 off in one channel is a squared distance of 1e-8, far above the tolerance.
        HitCase{"SegmentJustOutsideTheTolerance", TargetKind::Segment, false, false,
                Color(0.9001f, 0.2f, 0.1f, 1.0f), false, true},
        HitCase{"NeitherWallNorSegment", TargetKind::Scenery, false, false, {}, false, false}),
    [](const testing::TestParamInfo<HitCase>& info) { return info.param.name; });

TEST_F(BulletTest, PaintIsReportedBeforeTheHitIsCounted)
{
    // Five hits of this tier are in; the sixth clears it, and the clear paints every segment
    // of the tier the controller knows at that moment. Only a Paint before the count has told
    // it this tier.
    for (int i = 0; i < controller->TierHitTarget() - 1; ++i)
        controller->RegisterPaintedSegment();
    SigmentController& target = AddSegment(kTargetAt, Color(0.5f, 0.5f, 0.5f, 1.0f));
    world.BeginDeferAwake();
    GameObject& other = GameObject::Create("Other", target.GetTransform().Parent());
    other.GetTransform().SetLocalPosition({20.0f, 0.0f, 0.0f});  // out of the line of fire
    other.AddComponent<MeshRenderer>();
    SigmentController& untouched = other.AddComponent<SigmentController>();
    untouched.startMaterial = MakeMaterial("Start", Color(0.5f, 0.5f, 0.5f, 1.0f));
    world.EndDeferAwake();

    FireOne();
    FlyUntilGone();

    EXPECT_EQ(controller->TierHits(), 0);  // the tier was cleared
    EXPECT_EQ(Shown(target), paint);
    EXPECT_EQ(Shown(untouched), paint);
}

TEST_F(BulletTest, TwoSegmentsTouchedInOneStepOnlyTheFirstCounts)
{
    // Side by side across the line of fire: the projectile reaches both faces in the same step.
    SigmentController& left =
        AddSegment(kTargetAt - glm::vec3(1.0f, 0.0f, 0.0f), Color(0.5f, 0.5f, 0.5f, 1.0f), "Left");
    SigmentController& right =
        AddSegment(kTargetAt + glm::vec3(1.0f, 0.0f, 0.0f), Color(0.5f, 0.5f, 0.5f, 1.0f), "Right");

    FireOne();
    FlyUntilGone();

    EXPECT_EQ(controller->TierHits(), 1);
    EXPECT_NE(Shown(left) == paint, Shown(right) == paint) << "exactly one segment is painted";
    EXPECT_EQ(HitEffects().size(), 1u);
    EXPECT_EQ(Effects().size(), 1u);
}

TEST_F(BulletTest, EffectsOutliveTheProjectileByTwoSeconds)
{
    // Shots leave along +X: the projectile is turned, its burst must not be.
    tank->GetTransform().SetRotation(math::Yaw(90.0f));
    AddSegment({6.0f, 1.0f, 0.0f}, Color(0.5f, 0.5f, 0.5f, 1.0f));
    FireOne();

    FlyUntilGone();

    ASSERT_EQ(HitEffects().size(), 1u);
    ASSERT_EQ(Effects().size(), 1u);
    Handle<GameObject> burst(HitEffects()[0]->GetGameObject());
    Handle<GameObject> ring(*Effects()[0]);
    // The hit came in the step that moved the projectile 0.4 on from where it was last seen.
    EXPECT_TRUE(
        math::NearlyEqual(burst->GetTransform().Position(), lastSeen + glm::vec3(0.4f, 0, 0)));
    EXPECT_EQ(burst->GetTransform().Rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(burst->GetTransform().Parent(), nullptr);
    EXPECT_TRUE(math::NearlyEqual(ring->GetTransform().Position(), ShotTemplates::kEffectPosition));
    EXPECT_EQ(ring->GetTransform().Parent(), nullptr);

    PhysicsSteps(99);
    EXPECT_TRUE(burst);
    EXPECT_TRUE(ring);
    PhysicsSteps(1);
    EXPECT_FALSE(burst);
    EXPECT_FALSE(ring);
}

}  // namespace
}  // namespace spinshot::testing_shooting
