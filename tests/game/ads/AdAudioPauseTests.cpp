// The game's sound under full-screen ads: held from an interstitial's or a rewarded video's
// opening to its close and going on from there, across a scene load while the ad shows.
#include "game/ads/AdAudioPause.h"

#include "engine/audio/Audio.h"
#include "engine/audio/SilentAudioSystem.h"
#include "tests/game/ads/AdsSceneFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace spinshot {
namespace {

enum class FullScreenAd
{
    Interstitial,
    RewardedVideo
};

void PrintTo(FullScreenAd ad, std::ostream* out)
{
    *out << (ad == FullScreenAd::Interstitial ? "Interstitial" : "RewardedVideo");
}

class AdAudioPauseTest : public test::AdsSceneFixture,
                         public testing::WithParamInterface<FullScreenAd>
{
protected:
    AdAudioPauseTest() { world.SetService<AudioSystem>(&audio); }
    ~AdAudioPauseTest() override { world.SetService<AudioSystem>(nullptr); }

    // Once the ads have loaded: an interstitial is asked for again only once the last one closed.
    void ShowAd()
    {
        StepSeconds(2.0);
        if (GetParam() == FullScreenAd::Interstitial)
            AdsManager::ShowInterstitial();
        else
            AdsManager::ShowRewarded({});
        ASSERT_TRUE(network->CoversScreen());
    }
    // The ad's close button, once it can be closed.
    void CloseAd()
    {
        StepSeconds(QuickSettings().videoLengthSeconds);
        ASSERT_TRUE(network->PressClose());
        Step(1, kStepSeconds);
    }

    SilentAudioSystem audio;
};

TEST_P(AdAudioPauseTest, MusicAndSoundsAreHeldWhileTheAdShowsAndGoOnAfterIt)
{
    Load();
    Audio::PlayMusic("music");
    ShowAd();
    Step(1, kStepSeconds);  // the network tells of the opening
    EXPECT_TRUE(audio.Paused());
    Audio::PlayEffect("coin");  // play goes on under the ad, unheard
    EXPECT_EQ(audio.MusicPlaying(), "music");

    CloseAd();
    EXPECT_FALSE(audio.Paused());
    Audio::PlayEffect("shot");
    const std::vector<AudioRequest> expected{
        {AudioRequestKind::MusicStart, "music"},
        {AudioRequestKind::Pause, ""},
        {AudioRequestKind::Resume, ""},
        {AudioRequestKind::Effect, "shot"},
    };
    EXPECT_EQ(audio.Requests(), expected);
}

TEST_P(AdAudioPauseTest, ASceneLoadedUnderTheAdKeepsTheHoldUntilTheClose)
{
    Load();
    ShowAd();
    Reload();
    EXPECT_TRUE(audio.Paused());
    EXPECT_EQ(world.FindObjectsOfType<AdAudioPause>().size(), 1u);

    CloseAd();
    EXPECT_FALSE(audio.Paused());
    // Once more in the new scene: one hold and one release, not one per scene loaded.
    audio.ClearRequests();
    ShowAd();
    Step(1, kStepSeconds);
    CloseAd();
    const std::vector<AudioRequest> expected{
        {AudioRequestKind::Pause, ""},
        {AudioRequestKind::Resume, ""},
    };
    EXPECT_EQ(audio.Requests(), expected);
}

INSTANTIATE_TEST_SUITE_P(Ads, AdAudioPauseTest,
                         testing::Values(FullScreenAd::Interstitial, FullScreenAd::RewardedVideo),
                         [](const testing::TestParamInfo<FullScreenAd>& info) {
                             return info.param == FullScreenAd::Interstitial ? "Interstitial"
                                                                             : "RewardedVideo";
                         });

}  // namespace
}  // namespace spinshot
