#include "game/scenes/GameScene.h"

#include "engine/input/PointerInput.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/settings/GameSettings.h"
#include "game/ui/UIController.h"
#include "tests/common/WorldFixture.h"
#include "tests/game/scenes/ShippedContent.h"

#include <gtest/gtest.h>

#include <string>

namespace spinshot {
namespace {

// The game scene's screen, built from the shipped settings.
class GameSceneScreenTest : public WorldFixture
{
protected:
    void Load(glm::vec2 screen)
    {
        input.SetScreenSize(screen);
        Result<GameSettings> settings =
            GameSettings::Load(test::ShippedContent(GameSettings::kFileName));
        ASSERT_TRUE(settings.Ok()) << settings.Error();
        GameScene::Register(world, settings.Value());
        world.LoadSceneNow(GameScene::kSceneName);
        Canvas* found = world.FindObjectOfType<Canvas>();
        ASSERT_NE(found, nullptr);
        canvas = &found->GetTransform();
    }

    // The rect of an object found by a path of names below the canvas.
    Rect ScreenRectOf(std::initializer_list<const char*> path) const
    {
        Transform* at = canvas;
        for (const char* name : path) {
            at = at->Find(name);
            EXPECT_NE(at, nullptr) << name;
            if (at == nullptr)
                return {};
        }
        return at->GetGameObject().GetComponent<RectTransform>()->ScreenRect();
    }
    GameObject& Named(const char* name) const { return canvas->Find(name)->GetGameObject(); }

    PointerInput input{world};
    EventSystem events{world, input};
    PhysicsSystem physics{world};
    Transform* canvas = nullptr;
};

TEST_F(GameSceneScreenTest, ThePortraitLayoutIsTheOneTheScreenWasDrawnFor)
{
    Load({1080, 1920});

    EXPECT_EQ(ScreenRectOf({"TapSurface"}), (Rect{{0, 0}, {1080, 1920}}));
    EXPECT_EQ(ScreenRectOf({"LevelBadge"}), (Rect{{410, 20}, {670, 148}}));
    EXPECT_EQ(ScreenRectOf({"LevelBadge", "LevelCaption"}), (Rect{{410, 30}, {670, 66}}));
    EXPECT_EQ(ScreenRectOf({"LevelBadge", "LevelText"}), (Rect{{410, 60}, {670, 140}}));
    // Twelve icons of 40 with gaps of 12: 612 wide, centred, under the level badge.
    EXPECT_EQ(ScreenRectOf({"HitIcons"}), (Rect{{234, 164}, {846, 204}}));
    for (int k : {0, 11}) {
        std::string icon = "HitIcon" + std::to_string(k);
        float left = 234.0f + 52.0f * static_cast<float>(k);
        EXPECT_EQ(ScreenRectOf({"HitIcons", icon.c_str(), "BallBackground"}),
                  (Rect{{left, 164}, {left + 40, 204}}));
        EXPECT_EQ(ScreenRectOf({"HitIcons", icon.c_str(), "BallIcon"}),
                  (Rect{{left + 6, 170}, {left + 34, 198}}));
    }
    // The hint's pill low in the screen, level with the start overlay's corner buttons.
    EXPECT_EQ(ScreenRectOf({"StartScreen", "StartHint"}),
              (Rect{{220, 1920 - 265 - 52}, {860, 1920 - 265 + 52}}));
    EXPECT_EQ(ScreenRectOf({"LevelCompletePanel", "LevelCompleteText"}),
              (Rect{{170, 728}, {910, 808}}));
}

TEST_F(GameSceneScreenTest, PressesReachTheFiringSurfaceUntilTheLevelCompletePanelShows)
{
    Load({1080, 1920});
    for (glm::vec2 point : {glm::vec2(540, 1150), glm::vec2(540, 90), glm::vec2(10, 1900)})
        EXPECT_EQ(events.RaycastTop(point), &Named("TapSurface")) << point.x << ", " << point.y;

    UIController::Instance().ShowLevelComplete(1);
    EXPECT_EQ(events.RaycastTop({540, 1150}), &Named("LevelCompletePanel"));
}

class GameSceneScreenSizeTest : public GameSceneScreenTest,
                                public testing::WithParamInterface<glm::vec2>
{};

TEST_P(GameSceneScreenSizeTest, TheHudStaysCentredAndOnTheScreen)
{
    glm::vec2 screen = GetParam();
    Load(screen);

    EXPECT_EQ(ScreenRectOf({"TapSurface"}), (Rect{{0, 0}, screen}));
    for (const char* name : {"LevelBadge", "HitIcons"}) {
        Rect rect = ScreenRectOf({name});
        EXPECT_NEAR(rect.Center().x, 0.5f * screen.x, 1e-3f) << name;
        EXPECT_GE(rect.min.x, 0.0f) << name;
        EXPECT_LE(rect.max.x, screen.x) << name;
        EXPECT_GE(rect.min.y, 0.0f) << name;
        EXPECT_LT(rect.max.y, 0.2f * screen.y) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, GameSceneScreenSizeTest,
                         testing::Values(glm::vec2(1080, 1920), glm::vec2(1536, 2048),
                                         glm::vec2(1920, 1080)));

}  // namespace
}  // namespace spinshot
