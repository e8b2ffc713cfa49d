// The ads' scene objects: what AdPanels places and with which settings, and how the video and
// reward panels pop in, wait or hide themselves, and fade out.
#include "game/scenes/AdPanels.h"

#include "engine/animation/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/Text.h"
#include "game/ads/AdAudioPause.h"
#include "game/ads/Ader.h"
#include "game/ads/AdmobBackground.h"
#include "game/ads/AdsBetweenScenes.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AnalyticsBackground.h"
#include "game/scenes/UiBuilder.h"
#include "game/settings/AdsSceneSettings.h"
#include "tests/common/WorldFixture.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace spinshot
