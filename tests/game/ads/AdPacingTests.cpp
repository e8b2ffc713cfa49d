// The two interstitial pacers and the analytics start: requests at each interval of real time
// and at every n-th scene load, one pacer of each kind for the run, and one analytics session
// however often the scene starts.
#include "engine/analytics/LocalAnalyticsRecorder.h"
#include "engine/analytics/MemoryAnalytics.h"
#include "engine/time/Time.h"
#include "game/ads/Ader.h"
#include "game/ads/AdsBetweenScenes.h"
#include "game/ads/AnalyticsBackground.h"
#include "tests/engine/prefs/TempDirectory.h"
#include "tests/game/ads/AdsSceneFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace spinshot {
namespace {

class AdPacingTest : public test::AdsSceneFixture
{
protected:
    static constexpr const char* kWarmUpScene = "WarmUp";

    AdPacingTest()
    {
        // Only the wrapper, so that the ads have loaded before the pacers' scene first loads.
        world.RegisterScene(kWarmUpScene, [this](World& w) {
            AdmobBackground& wrapper =
                w.CreateObject("AdmobBackground").AddComponent<AdmobBackground>();
            wrapper.appId = sceneSettings.network.appId;
            wrapper.adUnitIdInterstitial = sceneSettings.network.interstitialUnitId;
            wrapper.adUnitIdRewarded = sceneSettings.network.rewardedVideoUnitId;
            wrapper.showBanner = false;
        });
    }
    void TearDown() override { Time::SetTimeScale(1.0f); }

    void ListenForInterstitials()
    {
        Wrapper().InterstitialOpening.AddListener(
            [this](InterstitialAd&, const AdEventArgs&) { ++interstitialsShown; });
    }

    int interstitialsShown = 0;
};

TEST_F(AdPacingTest, AderAsksAtEachIntervalOfRealTimeWhilePausedAndAcrossReloads)
{
    sceneSettings.interstitialIntervalSeconds = 120.0f;
    Load();  // Ader starts in this first frame
    ListenForInterstitials();
    Time::SetTimeScale(0.0f);

    StepClosingAds(60.0);
    Reload();  // its copy removes itself and starts no second schedule
    StepClosingAds(59.5);
    EXPECT_EQ(interstitialsShown, 0);
    StepClosingAds(1.0);
    EXPECT_EQ(interstitialsShown, 1);
    Reload();
    StepClosingAds(119.0);
    EXPECT_EQ(interstitialsShown, 1);
    StepClosingAds(1.0);
    EXPECT_EQ(interstitialsShown, 2);
    StepClosingAds(120.0);
    EXPECT_EQ(interstitialsShown, 3);
    EXPECT_EQ(world.FindObjectsOfType<Ader>().size(), 1u);
}

TEST_F(AdPacingTest, AderReadsItsIntervalAfreshAtEachWait)
{
    sceneSettings.interstitialIntervalSeconds = 10.0f;
    Load();
    ListenForInterstitials();
    world.FindObjectOfType<Ader>()->interval = 5.0f;  // the wait under way keeps its 10 s

    StepClosingAds(9.5);
    EXPECT_EQ(interstitialsShown, 0);
    StepClosingAds(1.0);
    EXPECT_EQ(interstitialsShown, 1);
    StepClosingAds(5.0);
    EXPECT_EQ(interstitialsShown, 2);
}

struct LoadCase
{
    int scenesPerAd;
    std::vector<int> loadsWithAnAd;  // of the first nine
};

class AdsBetweenScenesTest : public AdPacingTest, public testing::WithParamInterface<LoadCase>
{};

TEST_P(AdsBetweenScenesTest, AsksAtEveryNthSceneLoadWithOneCounterForTheRun)
{
    sceneSettings.scenesPerInterstitial = GetParam().scenesPerAd;
    world.LoadSceneNow(kWarmUpScene);
    ListenForInterstitials();
    StepSeconds(1.5);

    std::vector<int> loadsWithAnAd;
    for (int load = 1; load <= 9; ++load) {
        int before = interstitialsShown;
        world.LoadScene(kSceneName);
        Step(2, kStepSeconds);  // loaded at the end of the first frame, heard in the second
        if (interstitialsShown > before)
            loadsWithAnAd.push_back(load);
        EXPECT_EQ(world.FindObjectsOfType<AdsBetweenScenes>().size(), 1u) << "load " << load;
        StepClosingAds(4.0);  // closed, and the next one loaded
    }
    EXPECT_EQ(loadsWithAnAd, GetParam().loadsWithAnAd);
}

INSTANTIATE_TEST_SUITE_P(ScenesPerAd, AdsBetweenScenesTest,
                         testing::Values(LoadCase{3, {3, 6, 9}}, LoadCase{2, {2, 4, 6, 8}},
                                         LoadCase{1, {1, 2, 3, 4, 5, 6, 7, 8, 9}}, LoadCase{0, {}}),
                         [](const testing::TestParamInfo<LoadCase>& info) {
                             return std::to_string(info.param.scenesPerAd);
                         });

TEST_F(AdPacingTest, LoweringScenesPerAdBelowTheCountStopsTheRequests)
{
    sceneSettings.scenesPerInterstitial = 3;
    world.LoadSceneNow(kWarmUpScene);
    ListenForInterstitials();
    StepSeconds(1.5);
    for (int load = 1; load <= 2; ++load) {
        world.LoadScene(kSceneName);
        StepClosingAds(4.0);
    }
    world.FindObjectOfType<AdsBetweenScenes>()->scenesPerAd = 1;
    for (int load = 3; load <= 6; ++load) {
        world.LoadScene(kSceneName);
        StepClosingAds(4.0);
    }
    EXPECT_EQ(interstitialsShown, 0);
}

TEST_F(AdPacingTest, TheAnalyticsStartAtEverySceneStartKeepsOneSessionInTheFile)
{
    TempDirectory folder;
    LocalAnalyticsRecorder recorder(world, folder.Path(), "0.1.0");
    Load();
    Reload();
    Reload();

    std::ifstream in(recorder.FilePath());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(recorder.SessionId()), std::string::npos);
}

TEST_F(AdPacingTest, TheAnalyticsStartAsksTheServiceAtEverySceneStart)
{
    MemoryAnalytics analytics(world);
    Load();
    EXPECT_EQ(analytics.InitializeCalls(), 1);
    Reload();
    Reload();
    EXPECT_EQ(analytics.InitializeCalls(), 3);
}

}  // namespace
}  // namespace spinshot
