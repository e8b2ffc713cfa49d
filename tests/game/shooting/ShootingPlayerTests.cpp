#include "tests/game/shooting/ShootingScene.h"

#include <cmath>
#include <cstddef>
#include <functional>
#include <vector>

namespace spinshot::testing_shooting {
namespace {

// A press or release of the mouse pointer on the tap surface, seconds after the first press.
struct PointerStep
{
    double atSeconds;
    bool press;
};

class ShootingPlayerTest : public ShootingScene
{
protected:
    ShootingPlayerTest() { shooter->projectileTemplate = world.GetTemplate(kRecordedShotName); }

    // Plays the script through pointer input in frames of 1/60 s for `seconds` after the
    // first frame, then one frame more so that the last shot's "attack" is consumed.
    void Play(const std::vector<PointerStep>& script, double seconds,
              const std::function<void(double)>& eachFrame = {})
    {
        int frames = static_cast<int>(std::lround(seconds / kFrameSeconds));
        std::size_t next = 0;
        for (int k = 0; k <= frames + 1; ++k) {
            double at = k * kFrameSeconds;
            for (; next < script.size() && script[next].atSeconds <= at + 1e-9; ++next) {
                if (script[next].press)
                    input.Press(0, kScreenCentre);
                else
                    input.Release(0, kScreenCentre);
            }
            if (eachFrame)
                eachFrame(at);
            Step();
            if (k == 0)
                startTime = Time::GameTime();
        }
    }

    // Game seconds of each shot after the first frame of Play.
    std::vector<double> ShotSeconds() const
    {
        std::vector<double> seconds;
        for (double time : shotTimes)
            seconds.push_back(time - startTime);
        return seconds;
    }

    static void ExpectTimes(const std::vector<double>& actual, const std::vector<double>& expected)
    {
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR(actual[i], expected[i], kFrameSeconds / 2) << "shot " << i;
    }

    double startTime = 0.0;
};

struct FiringCase
{
    const char* name;
    std::vector<PointerStep> script;
    double runSeconds;
    std::vector<double> shotSeconds;
};

void PrintTo(const FiringCase& c, std::ostream* out)
{
    *out << c.name;
}

class FiringTimingTest : public ShootingPlayerTest, public testing::WithParamInterface<FiringCase>
{};

TEST_P(FiringTimingTest, ShotsLeaveAtPressAndEverySecondWhileHeld)
{
    const FiringCase& c = GetParam();
    Play(c.script, c.runSeconds);

    ExpectTimes(ShotSeconds(), c.shotSeconds);
    EXPECT_EQ(animation->TriggerFiredCount("attack"), static_cast<int>(c.shotSeconds.size()));
    EXPECT_FALSE(startScreen->interactable);
}

INSTANTIATE_TEST_SUITE_P(
    Presses, FiringTimingTest,
    testing::Values(
        FiringCase{"PressFiresAtOnce", {{0.0, true}}, 0.5, {0.0}},
        FiringCase{"ReleasedAfterHalfASecond", {{0.0, true}, {0.5, false}}, 3.0, {0.0}},
        FiringCase{"HeldTwoAndAHalfSeconds", {{0.0, true}, {2.5, false}}, 4.0, {0.0, 1.0, 2.0}},
        FiringCase{"TwoTapsApart",
                   {{0.0, true}, {0.05, false}, {0.2, true}, {0.25, false}},
                   2.0,
                   {0.0, 0.2}},
        // The wait starts again from the new press's shot, not from the first press.
        FiringCase{"PressedAgainAfterAPause",
                   {{0.0, true}, {0.5, false}, {1.5, true}},
                   3.0,
                   {0.0, 1.5, 2.5}}),
    [](const testing::TestParamInfo<FiringCase>& info) { return info.param.name; });

TEST_F(ShootingPlayerTest, PressWhileDrivingFiresNothingButHidesTheStartScreen)
{
    mover->moveState = MoveState::Driving;

    Play({{0.0, true}}, 2.5);

    EXPECT_TRUE(shotTimes.empty());
    EXPECT_EQ(animation->TriggerFiredCount("attack"), 0);
    EXPECT_FALSE(animation->IsTriggerSet("attack"));
    EXPECT_FALSE(startScreen->interactable);
}

// What covers the play or ends it, each alone: a press then fires nothing.
struct ClosedPlayCase
{
    const char* name;
    std::function<void(ShootingScene&)> close;
};

void PrintTo(const ClosedPlayCase& c, std::ostream* out)
{
    *out << c.name;
}

class ClosedPlayTest : public ShootingPlayerTest, public testing::WithParamInterface<ClosedPlayCase>
{
public:
    using ShootingScene::controller;
    using ShootingScene::interface;
    using ShootingScene::offer;
};

TEST_P(ClosedPlayTest, APressFiresNothing)
{
    GetParam().close(*this);
    EXPECT_FALSE(shooter->ShotAllowed());

    Play({{0.0, true}}, 2.5);

    EXPECT_TRUE(shotTimes.empty());
    EXPECT_EQ(animation->TriggerFiredCount("attack"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Covers, ClosedPlayTest,
    testing::Values(
        ClosedPlayCase{
            "OfferOpen",
            [](ShootingScene& scene) { static_cast<ClosedPlayTest&>(scene).offer->Offer(); }},
        // The controller's tier clears with no tier left: the stage, and its level, are won.
        ClosedPlayCase{"LevelComplete",
                       [](ShootingScene& scene) {
                           GameController& controller =
                               *static_cast<ClosedPlayTest&>(scene).controller;
                           for (int hit = 0; hit < controller.TierHitTarget(); ++hit)
                               controller.RegisterPaintedSegment();
                           ASSERT_TRUE(controller.IsLevelComplete());
                       }},
        ClosedPlayCase{"ShopOpen",
                       [](ShootingScene& scene) {
                           static_cast<ClosedPlayTest&>(scene).interface->OpenShop();
                       }}),
    [](const testing::TestParamInfo<ClosedPlayCase>& info) { return info.param.name; });

TEST_F(ShootingPlayerTest, ShotsLeaveAgainOnceTheShopCloses)
{
    interface->OpenShop();
    Play({{0.0, true}, {0.1, false}}, 0.5);
    interface->CloseShop();
    Play({{0.0, true}, {0.1, false}}, 0.5);

    EXPECT_EQ(shotTimes.size(), 1u);
}

TEST_F(ShootingPlayerTest, HeldPressWaitsForTheRisingTowerAndFiresAtTheNextTick)
{
    controller->SetMovingTowerCount(1);

    // The tower arrives between the ticks at 1 s and 2 s.
    Play({{0.0, true}}, 2.5, [this](double at) {
        if (std::abs(at - 1.5) < 1e-9)
            controller->SetMovingTowerCount(0);
    });

    ExpectTimes(ShotSeconds(), {2.0});
}

TEST_F(ShootingPlayerTest, ShotLeavesTheMuzzleTurnedAsTheTankFaces)
{
    shooter->projectileTemplate = world.GetTemplate(ShotTemplates::kProjectileName);
    tank->GetTransform().SetPosition({3.0f, 0.0f, -2.0f});
    tank->GetTransform().SetRotation(math::Yaw(90.0f));
    glm::vec3 muzzleAt = muzzle->GetTransform().Position();

    shooter->StartFiring();
    shooter->StopFiring();

    ASSERT_EQ(Projectiles().size(), 1u);
    Transform& projectile = Projectiles()[0]->GetTransform();
    EXPECT_EQ(projectile.Parent(), nullptr);
    EXPECT_TRUE(math::NearlyEqual(projectile.Position(), muzzleAt));
    EXPECT_NEAR(math::YawDegrees(projectile.Rotation()), 90.0f, 1e-3f);

    PhysicsSteps(1);
    EXPECT_TRUE(math::NearlyEqual(projectile.Position(), muzzleAt + glm::vec3(0.4f, 0.0f, 0.0f)));
}

TEST_F(ShootingPlayerTest, ProjectileFliesPointFourUnitsAStepAndIsGoneAfterThreeSeconds)
{
    shooter->projectileTemplate = world.GetTemplate(ShotTemplates::kProjectileName);
    glm::vec3 muzzleAt = muzzle->GetTransform().Position();
    shooter->StartFiring();
    shooter->StopFiring();
    ASSERT_EQ(Projectiles().size(), 1u);
    Handle<GameObject> projectile(Projectiles()[0]->GetGameObject());

    for (int step = 1; step <= 149; ++step) {
        PhysicsSteps(1);
        ASSERT_TRUE(projectile) << "step " << step;
        glm::vec3 expected = muzzleAt + glm::vec3(0.0f, 0.0f, 0.4f * static_cast<float>(step));
        ASSERT_NEAR(projectile->GetTransform().Position().z, expected.z, 1e-3f) << "step " << step;
    }
    EXPECT_NEAR(projectile->GetTransform().Position().z - muzzleAt.z, 59.6f, 1e-3f);

    PhysicsSteps(1);
    EXPECT_FALSE(projectile);
    EXPECT_EQ(shooter->LiveProjectileCount(), 1u);
    PhysicsSteps(1);
    EXPECT_EQ(shooter->LiveProjectileCount(), 0u);
}

// Three shots fired in one moment, some of them gone before the next physics steps.
struct LiveListCase
{
    const char* name;
    std::vector<int> gone;
    // Per shot that stays: how many of the next three steps moved it.
    std::vector<std::vector<int>> movedInStep;
    std::vector<std::size_t> listedAfterStep;
};

void PrintTo(const LiveListCase& c, std::ostream* out)
{
    *out << c.name;
}

class LiveListTest : public ShootingPlayerTest, public testing::WithParamInterface<LiveListCase>
{};

TEST_P(LiveListTest, AGoneEntryIsDroppedAndTheEntriesAfterItSkipThatStep)
{
    const LiveListCase& c = GetParam();
    for (int i = 0; i < 3; ++i) {
        shooter->StartFiring();
        shooter->StopFiring();
    }
    ASSERT_EQ(shots.size(), 3u);
    for (int index : c.gone)
        world.Destroy(*shots[static_cast<std::size_t>(index)]);

    for (int step = 0; step < 3; ++step) {
        std::vector<float> before;
        for (const Handle<GameObject>& shot : shots)
            before.push_back(shot ? shot->GetTransform().Position().z : 0.0f);
        PhysicsSteps(1);
        std::size_t kept = 0;
        for (std::size_t i = 0; i < shots.size(); ++i) {
            if (!shots[i])
                continue;
            float moved = shots[i]->GetTransform().Position().z - before[i];
            EXPECT_NEAR(moved, 0.4f * static_cast<float>(c.movedInStep[kept][step]), 1e-4f)
                << "shot " << i << ", step " << step;
            ++kept;
        }
        EXPECT_EQ(shooter->LiveProjectileCount(), c.listedAfterStep[step]) << "step " << step;
    }
}

INSTANTIATE_TEST_SUITE_P(
    GoneProjectiles, LiveListTest,
    testing::Values(LiveListCase{"None", {}, {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}}, {3, 3, 3}},
                    LiveListCase{"Middle", {1}, {{1, 1, 1}, {0, 1, 1}}, {2, 2, 2}},
                    LiveListCase{"First", {0}, {{0, 1, 1}, {0, 1, 1}}, {2, 2, 2}},
                    LiveListCase{"Last", {2}, {{1, 1, 1}, {1, 1, 1}}, {2, 2, 2}},
                    LiveListCase{"FirstTwo", {0, 1}, {{0, 0, 1}}, {2, 1, 1}}),
    [](const testing::TestParamInfo<LiveListCase>& info) { return info.param.name; });

}  // namespace
}  // namespace spinshot::testing_shooting
