#include "game/gameflow/StageCamera.h"

#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/input/PointerInput.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/gameflow/GameController.h"
#include "game/gameflow/MovePlayer.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/SceneLayout.h"
#include "game/settings/GameSettings.h"
#include "game/shop/SelectTank.h"
#include "game/tower/ChangeColor.h"
#include "game/tower/CreateTower.h"
#include "game/tower/SigmentController.h"
#include "game/ui/TiersLeftLabel.h"
#include "tests/engine/ads/AdsFixture.h"
#include "tests/game/scenes/ShippedContent.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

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
class StageCameraTest : public test::AdsFixture
{
protected:
    // A screen of that many pixels, with the ads service showing the game's banner on it; before
    // Load.
    void UseScreen(glm::vec2 size)
    {
        pointers.emplace(world, size);
        AdSettings ads;
        ads.loadDelaySeconds = 0.5f;
        StartAds(ads);
        network->SetScreenSize(size);
    }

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
        stage = camera->GetGameObject().GetComponent<StageCamera>();
        ASSERT_NE(stage, nullptr);
    }

    // Plays the current stage out as projectiles would: paint, then report; true once the tank
    // drives on.
    bool PlayOutStage()
    {
        MovePlayer& mover = MovePlayer::Instance();
        for (int shot = 0; shot < 400 && mover.moveState == MoveState::Standing; ++shot) {
            CreateTower* tower = GameController::Instance().Tower();
            if (GameController::Instance().MovingTowerCount() == 0 && !tower->IsLowering()) {
                Transform& stack = tower->GetTransform();
                Transform& tier = stack.Child(stack.ChildCount() - 1 -
                                              GameController::Instance().RemainingTiers());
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
        return mover.moveState == MoveState::Driving;
    }

    // Paints the active tier's segments and reports them until the tier clears, as the player
    // would; false when it does not.
    static bool ClearActiveTier()
    {
        GameController& controller = GameController::Instance();
        Transform& tower = controller.Tower()->GetTransform();
        int before = controller.RemainingTiers();
        Transform& tier = tower.Child(tower.ChildCount() - 1 - before);
        const MaterialRef& paint = ChangeColor::Instance().segmentMaterial;
        for (int k = 0; k < tier.ChildCount() && controller.RemainingTiers() == before; ++k) {
            GameObject& segment = tier.Child(k).GetGameObject();
            if (segment.GetComponent<MeshRenderer>()->material == paint)
                continue;
            segment.GetComponent<SigmentController>()->Paint(paint);
            controller.RegisterPaintedSegment();
        }
        return controller.RemainingTiers() == before - 1;
    }

    // The outer rims of the tower's tiers from the active one up `count` tiers, every other
    // segment's, at the top of the tier.
    static std::vector<glm::vec3> TierRims(int count)
    {
        Transform& tower = GameController::Instance().Tower()->GetTransform();
        int active = tower.ChildCount() - 1 - GameController::Instance().RemainingTiers();
        std::vector<glm::vec3> points;
        for (int t = active; t < active + count && t < tower.ChildCount() - 1; ++t) {
            Transform& tier = tower.Child(t);
            for (int k = 0; k < tier.ChildCount(); k += 2)
                points.push_back(tier.Child(k).TransformPoint(
                    {0.0f, SceneLayout::kSegmentHalfHeight, SceneLayout::kTierOuterRadius}));
        }
        return points;
    }

    // The corners of the bounds of every mesh under `root`, in the world.
    static std::vector<glm::vec3> MeshCorners(const GameObject& root)
    {
        std::vector<MeshFilter*> filters;
        root.GetComponentsInChildren<MeshFilter>(filters);
        std::vector<glm::vec3> corners;
        for (const MeshFilter* filter : filters) {
            if (!filter->mesh)
                continue;
            glm::vec3 lo = filter->mesh->BoundsMin();
            glm::vec3 hi = filter->mesh->BoundsMax();
            for (int k = 0; k < 8; ++k)
                corners.push_back(filter->GetTransform().TransformPoint(
                    {(k & 1) ? hi.x : lo.x, (k & 2) ? hi.y : lo.y, (k & 4) ? hi.z : lo.z}));
        }
        return corners;
    }
    static std::vector<glm::vec3> TankCorners()
    {
        const GameObject* model =
            MovePlayer::Instance().GetGameObject().GetComponent<SelectTank>()->currentModel.Get();
        EXPECT_NE(model, nullptr);
        return model != nullptr ? MeshCorners(*model) : std::vector<glm::vec3>{};
    }

    // The share of the screen's height, from the top, that the HUD's band takes.
    float HudShare() const
    {
        const Canvas* hud = stage->hud.Get();
        return hud != nullptr
                   ? stage->settings.hudBandUnits * hud->ScaleFactor() / hud->ScreenSize().y
                   : 0.0f;
    }
    // Where the banner strip begins, as a share of the screen's height from its bottom.
    float BannerTop() const
    {
        std::vector<ScreenRect> strips = network->VisibleBanners();
        if (strips.empty())
            return 0.0f;
        return 1.0f - strips.front().min.y / network->ScreenSize().y;
    }

    // Every point shows inside the picture, above the banner strip and below the HUD's band;
    // returns the lowest and highest of them, in viewport units.
    std::pair<float, float> ExpectInPlayArea(const std::vector<glm::vec3>& points,
                                             const std::string& what)
    {
        float lowest = 1.0f;
        float highest = 0.0f;
        float floor = BannerTop();
        float ceiling = 1.0f - HudShare();
        for (const glm::vec3& point : points) {
            glm::vec3 seen = camera->WorldToViewportPoint(point);
            lowest = std::min(lowest, seen.y);
            highest = std::max(highest, seen.y);
            EXPECT_GT(seen.z, camera->nearClip) << what << " is behind the camera";
            EXPECT_GE(seen.x, 0.0f) << what << " is off the left edge";
            EXPECT_LE(seen.x, 1.0f) << what << " is off the right edge";
            EXPECT_GE(seen.y, floor) << what << " is behind the banner";
            EXPECT_LE(seen.y, ceiling) << what << " is under the HUD";
            if (testing::Test::HasFailure())
                break;
        }
        return {lowest, highest};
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

    std::optional<PointerInput> pointers;
    Camera* camera = nullptr;
    StageCamera* stage = nullptr;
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
    ASSERT_TRUE(PlayOutStage());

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

struct ScreenCase
{
    const char* name;
    glm::vec2 size;  // pixels
};

const auto kScreens = testing::Values(ScreenCase{"Portrait", {540.0f, 960.0f}},
                                      ScreenCase{"Tablet", {768.0f, 1024.0f}},
                                      ScreenCase{"Landscape", {960.0f, 540.0f}});

std::string ScreenName(const testing::TestParamInfo<ScreenCase>& info)
{
    return info.param.name;
}

class StageCameraDrives : public StageCameraTest,
                          public testing::WithParamInterface<std::tuple<ScreenCase, int>>
{};

// The whole of the tank's model stays inside the picture, above the banner and below the HUD's
// band, at every frame from the clear of a stage through the drive to the next one, the
// arrival, the turn and the rise of the next tower, after short towers and tall ones; and it is
// seen at a size a player can follow.
TEST_P(StageCameraDrives, KeepsTheWholeTankInThePlayAreaAtEveryFrameOfADrive)
{
    UseScreen(std::get<0>(GetParam()).size);
    Load(std::get<1>(GetParam()));
    ASSERT_GE(GameController::Instance().StageCount(), 3);
    StepUntilSettled();
    Step(60);
    ASSERT_GT(BannerTop(), 0.05f) << "the game's banner shows at the bottom";
    MovePlayer& mover = MovePlayer::Instance();
    for (int drive = 1; drive <= 2; ++drive) {
        ASSERT_TRUE(PlayOutStage()) << "stage " << drive << " did not complete";
        float smallest = 1.0f;
        int drivingFrames = 0;
        for (int frame = 0, standing = 0; frame < 900 && standing < 90; ++frame) {
            Step();
            if (mover.moveState == MoveState::Driving)
                ++drivingFrames;
            else
                ++standing;
            auto [lowest, highest] =
                ExpectInPlayArea(TankCorners(), "the tank at frame " + std::to_string(frame) +
                                                    " of drive " + std::to_string(drive));
            smallest = std::min(smallest, highest - lowest);
            if (testing::Test::HasFailure())
                return;
        }
        EXPECT_GT(drivingFrames, 60);
        EXPECT_EQ(mover.moveState, MoveState::Standing) << "the tank never reached the next stage";
        EXPECT_GT(smallest, 0.05f) << "the tank shrinks to a speck";
    }
}

INSTANTIATE_TEST_SUITE_P(ScreensAndLevels, StageCameraDrives,
                         testing::Combine(kScreens, testing::Values(12, 40)),
                         [](const testing::TestParamInfo<std::tuple<ScreenCase, int>>& info) {
                             return std::string(std::get<0>(info.param).name) + "Level" +
                                    std::to_string(std::get<1>(info.param));
                         });

struct TallTowerCase
{
    int level;  // its first stage's tower has 1 + level / 5 tiers
    ScreenCase screen;
};

void PrintTo(const TallTowerCase& c, std::ostream* out)
{
    *out << "level " << c.level << " on " << c.screen.name;
}

class StageCameraTallTowers : public StageCameraTest,
                              public testing::WithParamInterface<TallTowerCase>
{};

// A tall tower is framed on its height: every tier from the active one up and the core on top
// show below the HUD's band, and still do once a few tiers are cleared and the view eased in.
TEST_P(StageCameraTallTowers, KeepsTheActiveTierAndTheTopOfTheTowerInView)
{
    const TallTowerCase& c = GetParam();
    UseScreen(c.screen.size);
    Load(c.level);
    StepUntilSettled();
    ASSERT_GT(GameController::Instance().RemainingTiers(), 6);
    ASSERT_LE(GameController::Instance().RemainingTiers(), stage->settings.maxFramedTiers);
    const TiersLeftLabel* counter = world.FindObjectOfType<TiersLeftLabel>();
    ASSERT_NE(counter, nullptr);
    for (int cleared = 0; cleared < 3; ++cleared) {
        Step(120);
        Transform& tower = GameController::Instance().Tower()->GetTransform();
        int tiers = GameController::Instance().RemainingTiers();
        std::vector<glm::vec3> points = TierRims(tiers);
        EXPECT_EQ(points.size(), static_cast<std::size_t>(tiers * 8));
        std::vector<glm::vec3> core =
            MeshCorners(tower.Child(tower.ChildCount() - 1).GetGameObject());
        ASSERT_FALSE(core.empty());
        points.insert(points.end(), core.begin(), core.end());
        ExpectInPlayArea(points, std::to_string(tiers) + " tiers and the core");
        EXPECT_FALSE(counter->badge->ActiveInHierarchy()) << "the whole tower shows";
        if (testing::Test::HasFailure())
            return;
        ASSERT_TRUE(ClearActiveTier());
    }
}

INSTANTIATE_TEST_SUITE_P(LevelsAndScreens, StageCameraTallTowers,
                         testing::Values(TallTowerCase{30, {"Portrait", {540.0f, 960.0f}}},
                                         TallTowerCase{55, {"Portrait", {540.0f, 960.0f}}},
                                         TallTowerCase{55, {"Tablet", {768.0f, 1024.0f}}},
                                         TallTowerCase{55, {"Landscape", {960.0f, 540.0f}}}),
                         [](const testing::TestParamInfo<TallTowerCase>& info) {
                             return "Level" + std::to_string(info.param.level) +
                                    info.param.screen.name;
                         });

class StageCameraScreens : public StageCameraTest, public testing::WithParamInterface<ScreenCase>
{};

// A tower taller than the camera frames whole: the active tier and the framed tiers above it
// stay in the play area, and the badge under the HUD counts the tiers left, down as they clear.
TEST_P(StageCameraScreens, CountsTheTiersLeftOfATowerTooTallToFrameWhole)
{
    UseScreen(GetParam().size);
    Load(100);
    StepUntilSettled();
    const TiersLeftLabel* counter = world.FindObjectOfType<TiersLeftLabel>();
    ASSERT_NE(counter, nullptr);
    ASSERT_TRUE(counter->badge && counter->label);
    int framed = stage->settings.maxFramedTiers;
    for (int cleared = 0; cleared < 2; ++cleared) {
        Step(120);
        int tiers = GameController::Instance().RemainingTiers();
        ASSERT_GT(tiers, framed);
        ExpectInPlayArea(TierRims(framed), "the active tier and the framed ones above it");
        EXPECT_TRUE(counter->badge->ActiveInHierarchy());
        EXPECT_EQ(counter->label->text, "Tiers left: " + std::to_string(tiers));
        ASSERT_TRUE(ClearActiveTier());
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, StageCameraScreens, kScreens, ScreenName);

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
