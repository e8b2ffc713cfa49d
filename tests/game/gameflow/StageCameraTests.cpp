#include "game/gameflow/StageCamera.h"

#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "game/gameflow/GameController.h"
#include "game/gameflow/MovePlayer.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/SceneLayout.h"
#include "game/settings/GameSettings.h"
#include "game/tower/ChangeColor.h"
#include "game/tower/CreateTower.h"
#include "game/tower/SigmentController.h"
#include "tests/common/WorldFixture.h"
#include "tests/game/scenes/ShippedContent.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace spinshot {
namespace {

constexpr int kSettleFrameBudget = 60 * 20;
// World units a frame at 60 frames a second.
constexpr float kLargestCameraStep = 0.5f;

struct FramingCase
{
    int level;
    float aspect;
};

void PrintTo(const FramingCase& c, std::ostream* out)
{
    *out << "level " << c.level << " at aspect " << c.aspect;
}

// The real game scene, stepped at 1/60 s until the first stage stands ready to shoot.
class StageCameraTest : public WorldFixture
{
protected:
    void Load(int level)
    {
        Result<GameSettings> settings =
            GameSettings::Load(test::ShippedContent(GameSettings::kFileName));
        ASSERT_TRUE(settings.Ok()) << settings.Error();
        store.SetInt(std::string(GameScene::kSaveKeyPrefix) + "Level", level);
        Random::Seed(500u + static_cast<std::uint64_t>(level));
        GameScene::Register(world, settings.Value());
        world.LoadSceneNow(GameScene::kSceneName);
        camera = world.FindObjectOfType<Camera>();
        ASSERT_NE(camera, nullptr) << "the game scene has a camera";
    }

    void StepUntilSettled()
    {
        for (int frame = 0; frame < kSettleFrameBudget; ++frame) {
            Step();
            CreateTower* tower = GameController::Instance().Tower();
            if (MovePlayer::Instance().moveState == MoveState::Standing && tower != nullptr &&
                GameController::Instance().MovingTowerCount() == 0 && !tower->IsLowering())
                return;
        }
        FAIL() << "the first stage never settled";
    }

    void ExpectInPicture(const glm::vec3& point, const std::string& what)
    {
        glm::vec3 seen = camera->WorldToViewportPoint(point);
        EXPECT_GT(seen.z, camera->nearClip) << what << " is behind the camera";
        EXPECT_GE(seen.x, 0.0f) << what << " is off the left edge";
        EXPECT_LE(seen.x, 1.0f) << what << " is off the right edge";
        EXPECT_GE(seen.y, 0.0f) << what << " is below the bottom edge";
        EXPECT_LE(seen.y, 1.0f) << what << " is above the top edge";
    }

    Camera* camera = nullptr;
};

class StageCameraFraming : public StageCameraTest, public testing::WithParamInterface<FramingCase>
{};

// Once the camera has eased in, the tank, the tower's active tier and the tiers above it up to
// the core, and every shown wall arc are in the picture, seen from behind the tank.
TEST_P(StageCameraFraming, ShowsTankTowerAndWallsFromBehindTheTank)
{
    const FramingCase& c = GetParam();
    Load(c.level);
    camera->aspect = c.aspect;
    StepUntilSettled();
    Step(120);  // two seconds of easing

    Transform& tank = MovePlayer::Instance().GetTransform();
    ExpectInPicture(tank.Position(), "the tank");
    ExpectInPicture(tank.Position() - glm::vec3(0.0f, SceneLayout::kTankHeight, 0.0f),
                    "the tank's tracks");

    Transform& tower = GameController::Instance().Tower()->GetTransform();
    int tiers = GameController::Instance().RemainingTiers();
    ASSERT_GT(tiers, 0);
    int active = tower.ChildCount() - 1 - tiers;
    for (int t = active; t < tower.ChildCount() && t <= active + 3; ++t) {
        Transform& tier = tower.Child(t);
        for (int k = 0; k < tier.ChildCount(); k += 4)
            ExpectInPicture(
                tier.Child(k).TransformPoint({0.0f, 0.0f, SceneLayout::kTierOuterRadius}),
                "segment " + std::to_string(k) + " of tier " + std::to_string(t));
    }
    if (tiers <= 3)
        ExpectInPicture(tower.Child(tower.ChildCount() - 1).Position(), "the core");

    int arcs = 0;
    for (CreateTower* wall :
         {GameController::Instance().Wall1(), GameController::Instance().Wall2(),
          GameController::Instance().Wall3()}) {
        if (wall == nullptr || !wall->GetGameObject().ActiveInHierarchy())
            continue;
        Transform& ring = wall->GetTransform();
        for (int k = 0; k < ring.ChildCount(); ++k, ++arcs)
            ExpectInPicture(ring.Child(k).TransformPoint({0.0f, SceneLayout::kWallTop,
                                                          SceneLayout::kWallRings[2].outerRadius}),
                            "an arc of " + wall->GetGameObject().name);
    }
    if (c.level >= 30) {
        EXPECT_EQ(arcs, 7) << "every wall stands from level 30 on";
    }

    // From behind: the tank stands between the camera and the tower, seen from above.
    glm::vec3 eye = camera->GetTransform().Position();
    glm::vec2 towerFlat(tower.Position().x, tower.Position().z);
    glm::vec2 tankFlat(tank.Position().x, tank.Position().z);
    glm::vec2 eyeFlat(eye.x, eye.z);
    EXPECT_GT(glm::length(towerFlat - eyeFlat), glm::length(towerFlat - tankFlat));
    EXPECT_GT(eye.y, tank.Position().y);
    EXPECT_LT(camera->WorldToViewportPoint(tank.Position()).y,
              camera->WorldToViewportPoint(tower.Position()).y)
        << "the tank shows below the tower";
}

INSTANTIATE_TEST_SUITE_P(
    LevelsAndAspects, StageCameraFraming,
    testing::Values(FramingCase{1, 9.0f / 16.0f}, FramingCase{12, 9.0f / 16.0f},
                    FramingCase{40, 9.0f / 16.0f}, FramingCase{40, 3.0f / 4.0f},
                    FramingCase{40, 16.0f / 9.0f}, FramingCase{195, 9.0f / 16.0f},
                    FramingCase{195, 16.0f / 9.0f}),
    [](const testing::TestParamInfo<FramingCase>& info) {
        return "Level" + std::to_string(info.param.level) + "Aspect" +
               std::to_string(static_cast<int>(info.param.aspect * 100.0f));
    });

// A new framing is eased into: no jump on the frame it changes, close after a couple of seconds.
TEST_F(StageCameraTest, EasesIntoANewFramingInsteadOfJumping)
{
    Load(12);
    StepUntilSettled();
    Step(120);
    StageCamera& stage = *camera->GetGameObject().GetComponent<StageCamera>();
    glm::vec3 before = camera->GetTransform().Position();
    ASSERT_LT(glm::length(stage.FramingPose().position - before), 0.05f) << "settled at the start";

    // A narrower lens frames the same stage from farther back.
    camera->fieldOfViewDegrees *= 0.7f;
    glm::vec3 target = stage.FramingPose().position;
    float gap = glm::length(target - before);
    ASSERT_GT(gap, 0.5f);
    Step();
    EXPECT_LT(glm::length(camera->GetTransform().Position() - before), 0.1f * gap);
    Step(180);
    EXPECT_LT(glm::length(camera->GetTransform().Position() - stage.FramingPose().position),
              0.02f * gap);
}

// Between stages the camera rides behind the driving tank without a jump, keeping it in view,
// and turns to the next stage before the tank arrives.
TEST_F(StageCameraTest, FollowsTheDrivingTankSmoothly)
{
    Load(5);
    ASSERT_GE(GameController::Instance().StageCount(), 2);
    StepUntilSettled();
    MovePlayer& mover = MovePlayer::Instance();
    // Play the first stage out as projectiles would: paint, then report.
    for (int shot = 0; shot < 200 && mover.moveState == MoveState::Standing; ++shot) {
        CreateTower* tower = GameController::Instance().Tower();
        if (GameController::Instance().MovingTowerCount() == 0 && !tower->IsLowering()) {
            Transform& stack = tower->GetTransform();
            Transform& tier =
                stack.Child(stack.ChildCount() - 1 - GameController::Instance().RemainingTiers());
            const MaterialRef& paint = ChangeColor::Instance().segmentMaterial;
            for (int k = 0; k < tier.ChildCount(); ++k) {
                MeshRenderer* look = tier.Child(k).GetGameObject().GetComponent<MeshRenderer>();
                if (look->material == paint)
                    continue;
                tier.Child(k).GetGameObject().GetComponent<SigmentController>()->Paint(paint);
                GameController::Instance().RegisterPaintedSegment();
                break;
            }
        }
        Step(10);
    }
    ASSERT_EQ(mover.moveState, MoveState::Driving) << "the first stage did not complete";

    float largestStep = 0.0f;
    int drivingFrames = 0;
    for (int frame = 0; frame < 600 && mover.moveState == MoveState::Driving; ++frame) {
        glm::vec3 before = camera->GetTransform().Position();
        Step();
        ++drivingFrames;
        largestStep =
            std::max(largestStep, glm::length(camera->GetTransform().Position() - before));
        ExpectInPicture(mover.GetTransform().Position(), "the driving tank");
        if (testing::Test::HasFailure())
            break;
    }
    EXPECT_GT(drivingFrames, 30);
    // The view swings round behind the turning tank over several frames, never in a leap.
    EXPECT_LT(largestStep, kLargestCameraStep);

    // It has turned to the next stage on the way: its tower is in the picture as the tank stops.
    ASSERT_EQ(mover.moveState, MoveState::Standing) << "the tank never reached the next stage";
    Transform& tower = GameController::Instance().Tower()->GetTransform();
    ExpectInPicture({tower.Position().x, 0.0f, tower.Position().z}, "the next stage's tower");
    ExpectInPicture({tower.Position().x, SceneLayout::kWallTop, tower.Position().z},
                    "the next stage's active tier");
}

// The sun keeps its bearing against the view, so every stage is lit from the same side.
TEST_F(StageCameraTest, TheSunTurnsWithTheView)
{
    Load(5);
    StepUntilSettled();
    Light* sun = world.FindObjectOfType<Light>();
    ASSERT_NE(sun, nullptr) << "the game scene has a sun";
    auto bearing = [&] {
        glm::vec3 view = camera->GetTransform().Forward();
        glm::vec3 light = sun->Direction();
        return glm::vec3(glm::dot(light, camera->GetTransform().Right()), light.y,
                         glm::dot(light, glm::normalize(glm::vec3(view.x, 0.0f, view.z))));
    };
    glm::vec3 first = bearing();
    EXPECT_LT(first.y, -0.5f) << "the sun shines from high up";
    camera->GetTransform().Rotate(math::kUp, 70.0f, Space::World);
    Step();
    EXPECT_LT(glm::length(bearing() - first), 1e-3f);
}

}  // namespace
}  // namespace spinshot
