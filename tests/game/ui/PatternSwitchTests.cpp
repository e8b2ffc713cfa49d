// PatternSwitch: the stored choice laid on the paint and wall materials as the scene wakes, and
// each press flipping it, its mark and its stored key. Then the patterns in a level the bot
// plays through, switched on: every painted segment shows the stripes whichever way it got its
// paint (pre-painted with the tower, hit by a shot, or painted with its cleared tier), no
// unpainted one ever does, and the walls show the dots.
#include "game/ui/PatternSwitch.h"

#include "engine/ads/MobileAds.h"
#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/core/Random.h"
#include "engine/device/RecordingDevice.h"
#include "engine/input/PointerInput.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/AdOverlayScreen.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/core/SaveManager.h"
#include "game/gameflow/GameController.h"
#include "game/scenes/GameScene.h"
#include "game/settings/GameSettings.h"
#include "game/tower/ChangeColor.h"
#include "game/tower/SigmentController.h"
#include "game/tower/WallController.h"
#include "game/ui/UIController.h"
#include "tests/common/WorldFixture.h"
#include "tests/game/scenes/ShippedContent.h"
#include "tools/autoplay/AutoPlayer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace spinshot {
namespace {

constexpr const char* kPrefix = "test.";
const SurfacePattern kStripes{PatternKind::Stripes, 0.07f, 45.0f, 0.5f};
const SurfacePattern kDots{PatternKind::Dots, 0.09f, 30.0f, 0.4f};

class PatternSwitchUnitTest : public WorldFixture
{
protected:
    PatternSwitchUnitTest()
    {
        world.RegisterScene("Switch", [this](World& w) {
            w.CreateObject("SaveManager").AddComponent<SaveManager>().keyPrefix = kPrefix;
            patterns = &w.CreateObject("Menu").AddComponent<PatternSwitch>();
            patterns->button = Handle<Button>(w.CreateObject("Patterns").AddComponent<Button>());
            patterns->offMark = Handle<GameObject>(w.CreateObject("PatternsOff"));
            patterns->paintMaterial = paint;
            patterns->wallMaterial = wall;
            patterns->paintPattern = kStripes;
            patterns->wallPattern = kDots;
        });
    }

    MaterialRef paint = MakeMaterial("Paint", Color(0.9f, 0.3f, 0.4f, 1.0f));
    MaterialRef wall = MakeMaterial("Wall", Color(0.1f, 0.2f, 0.3f, 1.0f));
    PatternSwitch* patterns = nullptr;
};

struct StoredCase
{
    const char* name;
    std::optional<int> stored;
    bool on;
};

class PatternSwitchStoredTest : public PatternSwitchUnitTest,
                                public testing::WithParamInterface<StoredCase>
{};

TEST_P(PatternSwitchStoredTest, TheStoredChoiceIsLaidOnTheMaterialsAsTheSceneWakes)
{
    const StoredCase& c = GetParam();
    if (c.stored)
        store.SetInt(std::string(kPrefix) + PatternSwitch::kKey, *c.stored);
    // The other way, as a scene before this one may have left the shared materials.
    paint->pattern = c.on ? SurfacePattern{} : kStripes;
    wall->pattern = c.on ? SurfacePattern{} : kDots;

    world.LoadSceneNow("Switch");

    EXPECT_EQ(patterns->On(), c.on);
    EXPECT_EQ(paint->pattern.kind, c.on ? PatternKind::Stripes : PatternKind::None);
    EXPECT_EQ(wall->pattern.kind, c.on ? PatternKind::Dots : PatternKind::None);
    if (c.on) {
        EXPECT_EQ(paint->pattern.widthUnits, kStripes.widthUnits);
        EXPECT_EQ(wall->pattern.angleDegrees, kDots.angleDegrees);
    }
    EXPECT_EQ(patterns->offMark->ActiveSelf(), !c.on);
}

INSTANTIATE_TEST_SUITE_P(Stored, PatternSwitchStoredTest,
                         testing::Values(StoredCase{"NothingStored", {}, false},
                                         StoredCase{"Off", 0, false}, StoredCase{"On", 1, true}),
                         [](const testing::TestParamInfo<StoredCase>& info) {
                             return info.param.name;
                         });

TEST_F(PatternSwitchUnitTest, EachPressFlipsThePatternsAndIsSavedWithoutAColourChange)
{
    world.LoadSceneNow("Switch");
    Step();
    const std::string key = std::string(kPrefix) + PatternSwitch::kKey;
    const Color paintColor = paint->GetColor();

    patterns->button->onClick.Invoke();
    EXPECT_EQ(paint->pattern.kind, PatternKind::Stripes);
    EXPECT_EQ(wall->pattern.kind, PatternKind::Dots);
    EXPECT_EQ(store.GetInt(key, -1), 1);
    EXPECT_FALSE(patterns->offMark->ActiveSelf());
    EXPECT_EQ(paint->GetColor(), paintColor) << "shots decide by colour";

    patterns->button->onClick.Invoke();
    EXPECT_EQ(paint->pattern.kind, PatternKind::None);
    EXPECT_EQ(wall->pattern.kind, PatternKind::None);
    EXPECT_EQ(store.GetInt(key, -1), 0);
    EXPECT_TRUE(patterns->offMark->ActiveSelf());
}

// Pre-painted tiers come from level 13 on, from a level's second stage.
constexpr int kLevel = 13;
constexpr int kFrameBudget = 60 * 240;
constexpr int kCheckEveryFrames = 5;

class PatternSwitchTest : public WorldFixture
{
protected:
    void SetUp() override
    {
        Result<GameSettings> settings =
            GameSettings::Load(test::ShippedContent(GameSettings::kFileName));
        ASSERT_TRUE(settings.Ok()) << settings.Error();
        store.SetInt(std::string(GameScene::kSaveKeyPrefix) + "Level", kLevel);
        store.SetInt(std::string(GameScene::kSaveKeyPrefix) + PatternSwitch::kKey, 1);
        Random::Seed(31);
        GameScene::Register(world, settings.Value());
        world.LoadSceneNow(GameScene::kSceneName);
        MobileAds::Initialize("app");
    }

    // The painted segments by how they got their paint, counted at every check.
    struct Painted
    {
        int prePainted = 0;
        int shot = 0;
        int cleared = 0;
    };

    // Every segment and wall on screen now; a failure names the first offender.
    void Check(Painted& painted)
    {
        const MaterialRef& paint = ChangeColor::Instance().segmentMaterial;
        CreateTower* tower = GameController::Instance().Tower();
        if (tower != lastTower) {
            lastTower = tower;
            tapsAtStageStart = bot.Taps();
        }
        for (const SigmentController* segment : world.FindObjectsOfType<SigmentController>()) {
            const MeshRenderer& renderer = *segment->GetGameObject().GetComponent<MeshRenderer>();
            if (segment->IsFlashing())
                continue;
            bool showsPaint = renderer.material == paint;
            PatternKind kind = renderer.material->pattern.kind;
            if (!showsPaint) {
                ASSERT_EQ(kind, PatternKind::None) << segment->GetGameObject().name << " unpainted";
                continue;
            }
            ASSERT_EQ(kind, PatternKind::Stripes) << segment->GetGameObject().name << " painted";
            if (segment->InClearedTier())
                ++painted.cleared;
            else if (bot.Taps() == tapsAtStageStart)
                ++painted.prePainted;
            else
                ++painted.shot;
        }
        for (const WallController* wall : world.FindObjectsOfType<WallController>()) {
            const MeshRenderer& renderer = *wall->GetGameObject().GetComponent<MeshRenderer>();
            if (!wall->IsFlashing()) {
                ASSERT_EQ(renderer.material->pattern.kind, PatternKind::Dots);
            }
        }
    }

    PointerInput input{world};
    EventSystem events{world, input};
    PhysicsSystem physics{world};
    RecordingDevice device{world};
    SimulatedAdNetwork network{AdSettings{}, AdTiming::FrameClock, 5};
    MobileAds ads{world, network};
    AdOverlayScreen screen{world, input, network, AdSettings{}};
    AutoPlayer bot{world, input};
    CreateTower* lastTower = nullptr;
    int tapsAtStageStart = 0;
};

TEST_F(PatternSwitchTest, EveryPaintedSegmentShowsTheStripesAndEveryWallTheDots)
{
    Painted painted;
    int frame = 0;
    for (; frame < kFrameBudget && !UIController::Instance().IsLevelComplete(); ++frame) {
        Step();
        if (frame % kCheckEveryFrames == 0) {
            ASSERT_NO_FATAL_FAILURE(Check(painted)) << "frame " << frame;
        }
    }
    ASSERT_TRUE(UIController::Instance().IsLevelComplete()) << "after " << frame << " frames";
    EXPECT_GT(painted.prePainted, 0);
    EXPECT_GT(painted.shot, 0);
    EXPECT_GT(painted.cleared, 0);
}

}  // namespace
}  // namespace spinshot
