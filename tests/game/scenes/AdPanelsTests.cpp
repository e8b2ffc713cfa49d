// The ads' scene objects: what AdPanels places and with which settings, and how the video and
// reward panels pop in, wait or hide themselves, and fade out.
#include "game/scenes/AdPanels.h"

#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/input/PointerInput.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdAudioPause.h"
#include "game/ads/Ader.h"
#include "game/ads/AdmobBackground.h"
#include "game/ads/AdsBetweenScenes.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AnalyticsBackground.h"
#include "game/gameflow/GameController.h"
#include "game/gameflow/MovePlayer.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/UiBuilder.h"
#include "game/settings/AdsSceneSettings.h"
#include "game/settings/GameSettings.h"
#include "game/shop/SelectTank.h"
#include "game/tower/CreateTower.h"
#include "tests/common/WorldFixture.h"
#include "tests/game/scenes/ShippedContent.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace spinshot {
namespace {

class AdPanelsTest : public WorldFixture
{
protected:
    static constexpr double kStepSeconds = 1.0 / 64.0;

    void Build()
    {
        canvas = &world.CreateObject("Canvas");
        UiBuilder::Fill(*canvas);
        canvas->AddComponent<Canvas>();
        UiBuilder::Child(*canvas, "EarlierPanel");
        world.BeginDeferAwake();
        manager = &AdPanels::Add(world, *canvas, settings);
        world.EndDeferAwake();
        Step(1, kStepSeconds);
    }
    void StepSeconds(double seconds)
    {
        Step(static_cast<int>(seconds / kStepSeconds + 0.5), kStepSeconds);
    }

    static float AlphaOf(const Animator& panel)
    {
        return panel.GetGameObject().GetComponent<PanelGroup>()->Alpha();
    }
    static bool Shown(const Animator& panel) { return panel.GetGameObject().ActiveSelf(); }

    AdsSceneSettings settings;
    GameObject* canvas = nullptr;
    AdsManager* manager = nullptr;
};

TEST_F(AdPanelsTest, AddPlacesTheAdsObjectsWithTheirSettings)
{
    settings.network.appId = "app";
    settings.network.interstitialUnitId = "interstitial";
    settings.network.rewardedVideoUnitId = "video";
    settings.network.bannerUnitId = "banner";
    settings.showBanner = false;
    settings.interstitialIntervalSeconds = 75.0f;
    settings.scenesPerInterstitial = 4;
    settings.showVideoPanel = false;
    settings.closeText = {"", "Закрой", "Shut"};
    Build();

    AdmobBackground* wrapper = world.FindObjectOfType<AdmobBackground>();
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(wrapper->appId, "app");
    EXPECT_EQ(wrapper->adUnitIdInterstitial, "interstitial");
    EXPECT_EQ(wrapper->adUnitIdRewarded, "video");
    EXPECT_EQ(wrapper->adUnitIdBanner, "banner");
    EXPECT_FALSE(wrapper->showBanner);
    ASSERT_NE(world.FindObjectOfType<Ader>(), nullptr);
    EXPECT_EQ(world.FindObjectOfType<Ader>()->interval, 75.0f);
    ASSERT_NE(world.FindObjectOfType<AdsBetweenScenes>(), nullptr);
    EXPECT_EQ(world.FindObjectOfType<AdsBetweenScenes>()->scenesPerAd, 4);
    EXPECT_NE(world.FindObjectOfType<AnalyticsBackground>(), nullptr);
    EXPECT_NE(world.FindObjectOfType<AdAudioPause>(), nullptr);
    EXPECT_EQ(&AdsManager::Instance(), manager);
    EXPECT_FALSE(manager->showVideoPanel);
    EXPECT_TRUE(manager->showRewardPanel);

    // Hidden, and last under the canvas, so that they draw over the panels built before them.
    Transform& screen = canvas->GetTransform();
    ASSERT_EQ(screen.ChildCount(), 3u);
    EXPECT_EQ(&screen.Child(1).GetGameObject(), &manager->videoPanel->GetGameObject());
    EXPECT_EQ(&screen.Child(2).GetGameObject(), &manager->rewardPanel->GetGameObject());
    EXPECT_FALSE(Shown(*manager->videoPanel));
    EXPECT_FALSE(Shown(*manager->rewardPanel));
    Transform* close = manager->videoPanel->GetTransform().Find(AdPanels::kCloseButtonName);
    ASSERT_NE(close, nullptr);
    EXPECT_NE(close->GetGameObject().GetComponent<Button>(), nullptr);
    Transform* label = close->Find("CloseText");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetGameObject().GetComponent<Text>()->text, "Shut");
    // The manager shows the one of the video panel's two texts that says why it is up.
    Transform& video = manager->videoPanel->GetTransform();
    EXPECT_EQ(manager->closedEarlyText.Get(),
              &video.Find(AdPanels::kVideoTextName)->GetGameObject());
    EXPECT_EQ(manager->noVideoText.Get(), &video.Find(AdPanels::kNoVideoTextName)->GetGameObject());
}

TEST_F(AdPanelsTest, TheVideoPanelPopsInAndWaitsUntilItsHide)
{
    Build();
    Animator& panel = *manager->videoPanel;
    manager->ShowAnimatedPanel(panel);
    StepSeconds(0.5 * settings.panelShowSeconds);
    float halfwayScale = panel.GetTransform().LocalScale().x;
    EXPECT_GT(halfwayScale, 1.0f);
    EXPECT_LT(halfwayScale, 1.6f);
    EXPECT_GT(AlphaOf(panel), 0.0f);
    EXPECT_LT(AlphaOf(panel), 1.0f);

    StepSeconds(0.5 * settings.panelShowSeconds + 10.0);
    EXPECT_TRUE(Shown(panel));
    EXPECT_EQ(panel.CurrentState(), AdPanels::kShownState);
    EXPECT_EQ(panel.GetTransform().LocalScale(), glm::vec3(1.0f));
    EXPECT_EQ(AlphaOf(panel), 1.0f);

    panel.SetTrigger("Hide");
    StepSeconds(0.5 * settings.panelHideSeconds);
    EXPECT_TRUE(Shown(panel));
    EXPECT_LT(AlphaOf(panel), 1.0f);
    StepSeconds(0.5 * settings.panelHideSeconds + kStepSeconds);
    EXPECT_FALSE(Shown(panel));
}

TEST_F(AdPanelsTest, TheRewardPanelHidesItselfAfterItsTime)
{
    settings.rewardPanelSeconds = 1.0f;
    Build();
    Animator& panel = *manager->rewardPanel;
    manager->ShowAnimatedPanel(panel);
    StepSeconds(settings.panelShowSeconds + 0.9);
    EXPECT_TRUE(Shown(panel));
    EXPECT_EQ(AlphaOf(panel), 1.0f);
    StepSeconds(0.1 + settings.panelHideSeconds + kStepSeconds);
    EXPECT_FALSE(Shown(panel));
}

TEST_F(AdPanelsTest, AHideSetAgainWhileHidingDoesNotHideTheNextShowing)
{
    Build();
    Animator& panel = *manager->videoPanel;
    manager->ShowAnimatedPanel(panel);
    StepSeconds(1.0);
    panel.SetTrigger("Hide");
    Step(1, kStepSeconds);
    panel.SetTrigger("Hide");  // a second press of Close during the fade
    StepSeconds(1.0);
    ASSERT_FALSE(Shown(panel));

    manager->ShowAnimatedPanel(panel);
    StepSeconds(2.0);
    EXPECT_TRUE(Shown(panel));
    EXPECT_EQ(panel.CurrentState(), AdPanels::kShownState);
}

// The messages over the real game scene once a stage stands ready to shoot: neither covers the
// tank, the tower's tiers in reach (the active one and the one above it) or the level and its
// hit dots, on a phone, a tablet and a landscape screen, at a low and a high level.
struct PlayAreaCase
{
    int level;
    glm::vec2 screen;
};

void PrintTo(const PlayAreaCase& c, std::ostream* out)
{
    *out << "level " << c.level << " on " << c.screen.x << "x" << c.screen.y;
}

class AdPanelsPlayAreaTest : public WorldFixture, public testing::WithParamInterface<PlayAreaCase>
{
protected:
    void Load()
    {
        Result<GameSettings> settings =
            GameSettings::Load(test::ShippedContent(GameSettings::kFileName));
        ASSERT_TRUE(settings.Ok()) << settings.Error();
        store.SetInt(std::string(GameScene::kSaveKeyPrefix) + "Level", GetParam().level);
        Random::Seed(900u + static_cast<std::uint64_t>(GetParam().level));
        input.SetScreenSize(GetParam().screen);
        GameScene::Register(world, settings.Value());
        world.LoadSceneNow(GameScene::kSceneName);
        camera = world.FindObjectOfType<Camera>();
        ASSERT_NE(camera, nullptr);
        camera->aspect = GetParam().screen.x / GetParam().screen.y;
        for (int frame = 0; frame < 60 * 20; ++frame) {
            Step();
            CreateTower* tower = GameController::Instance().Tower();
            if (MovePlayer::Instance().moveState == MoveState::Standing && tower != nullptr &&
                GameController::Instance().MovingTowerCount() == 0 && !tower->IsLowering()) {
                Step(120);  // the camera eases in
                return;
            }
        }
        FAIL() << "the first stage never settled";
    }

    // The screen rect round every mesh under the object, in pixels from the top left.
    Rect OnScreen(GameObject& object) const
    {
        Rect rect{glm::vec2(std::numeric_limits<float>::max()),
                  glm::vec2(std::numeric_limits<float>::lowest())};
        std::vector<MeshFilter*> filters;
        object.GetComponentsInChildren<MeshFilter>(filters);
        for (MeshFilter* filter : filters) {
            if (!filter->mesh)
                continue;
            glm::vec3 low = filter->mesh->BoundsMin();
            glm::vec3 high = filter->mesh->BoundsMax();
            for (int corner = 0; corner < 8; ++corner) {
                glm::vec3 local{corner & 1 ? high.x : low.x, corner & 2 ? high.y : low.y,
                                corner & 4 ? high.z : low.z};
                glm::vec3 seen =
                    camera->WorldToViewportPoint(filter->GetTransform().TransformPoint(local));
                glm::vec2 pixel = glm::vec2(seen.x, 1.0f - seen.y) * GetParam().screen;
                rect.min = glm::min(rect.min, pixel);
                rect.max = glm::max(rect.max, pixel);
            }
        }
        return rect;
    }

    static bool Overlap(const Rect& a, const Rect& b)
    {
        return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
    }

    PointerInput input{world};
    EventSystem events{world, input};
    PhysicsSystem physics{world};
    Camera* camera = nullptr;
};

TEST_P(AdPanelsPlayAreaTest, TheMessagesLeaveTheTankAndTheTiersInReachInSight)
{
    Load();
    AdsManager& manager = AdsManager::Instance();
    std::vector<std::pair<std::string, Rect>> play;
    GameObject* tank = SelectTank::Instance().currentModel.Get();
    ASSERT_NE(tank, nullptr);
    play.emplace_back("the tank", OnScreen(*tank));
    Transform& tower = GameController::Instance().Tower()->GetTransform();
    int active = tower.ChildCount() - 1 - GameController::Instance().RemainingTiers();
    for (int t = active; t <= active + 1 && t < tower.ChildCount(); ++t)
        play.emplace_back("tier " + std::to_string(t), OnScreen(tower.Child(t).GetGameObject()));
    // Nor the level's number and its hit dots above them.
    Transform& canvas = world.FindObjectOfType<Canvas>()->GetTransform();
    for (const char* hud : {"LevelBadge", "HitIcons"}) {
        Transform* found = canvas.Find(hud);
        ASSERT_NE(found, nullptr) << hud;
        play.emplace_back(hud, found->GetGameObject().GetComponent<RectTransform>()->ScreenRect());
    }
    for (Animator* panel : {manager.videoPanel.Get(), manager.rewardPanel.Get()}) {
        ASSERT_NE(panel, nullptr);
        Rect message = panel->GetGameObject().GetComponent<RectTransform>()->ScreenRect();
        EXPECT_GE(message.min.x, 0.0f);
        EXPECT_GE(message.min.y, 0.0f);
        EXPECT_LE(message.max.x, GetParam().screen.x);
        for (const auto& [what, rect] : play)
            EXPECT_FALSE(Overlap(message, rect))
                << panel->GetGameObject().name << " covers " << what << ": message y "
                << message.min.y << " to " << message.max.y << ", " << what << " y " << rect.min.y
                << " to " << rect.max.y << " x " << rect.min.x << " to " << rect.max.x;
    }
}

INSTANTIATE_TEST_SUITE_P(LevelsAndScreens, AdPanelsPlayAreaTest,
                         testing::Values(PlayAreaCase{1, {1080, 1920}},
                                         PlayAreaCase{40, {1080, 1920}},
                                         PlayAreaCase{40, {1536, 2048}},
                                         PlayAreaCase{1, {1920, 1080}},
                                         PlayAreaCase{40, {1920, 1080}}),
                         [](const testing::TestParamInfo<PlayAreaCase>& info) {
                             return "Level" + std::to_string(info.param.level) + "Screen" +
                                    std::to_string(static_cast<int>(info.param.screen.x)) + "x" +
                                    std::to_string(static_cast<int>(info.param.screen.y));
                         });

}  // namespace
}  // namespace spinshot
