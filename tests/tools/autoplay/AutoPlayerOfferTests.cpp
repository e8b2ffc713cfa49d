// The bot and the second-chance offer: after a failed shot it presses Continue when a video is
// on offer and watches it, else Restart, through the pointer queue, and fires nothing meanwhile.
#include "tools/autoplay/AutoPlayer.h"

#include "engine/ads/MobileAds.h"
#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/device/RecordingDevice.h"
#include "engine/input/PointerInput.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/ui/AdOverlayScreen.h"
#include "engine/ui/EventSystem.h"
#include "game/ads/AdsManager.h"
#include "game/core/SaveManager.h"
#include "game/gameflow/GameController.h"
#include "game/gameflow/SecondChance.h"
#include "game/scenes/GameScene.h"
#include "game/settings/GameSettings.h"
#include "tests/common/WorldFixture.h"
#include "tests/game/scenes/ShippedContent.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace spinshot {
namespace {

constexpr float kVideoSeconds = 2.0f;
constexpr int kFrameBudget = 60 * 10;

AdSettings OfferAds(float fillRate)
{
    AdSettings settings;
    settings.loadDelaySeconds = 0.1f;
    settings.fillRate = fillRate;
    settings.videoLengthSeconds = kVideoSeconds;
    return settings;
}

struct OfferCase
{
    const char* name;
    float fillRate;
    bool continues;  // else the bot restarts the level
};

void PrintTo(const OfferCase& c, std::ostream* out)
{
    *out << c.name;
}

// The real game scene with the bot playing it over a network of the case's fill rate.
class AutoPlayerOfferTest : public WorldFixture, public testing::WithParamInterface<OfferCase>
{
protected:
    void SetUp() override
    {
        Result<GameSettings> settings =
            GameSettings::Load(test::ShippedContent(GameSettings::kFileName));
        ASSERT_TRUE(settings.Ok()) << settings.Error();
        GameScene::Register(world, settings.Value());
        world.LoadSceneNow(GameScene::kSceneName);
    }

    PointerInput input{world};
    EventSystem events{world, input};
    PhysicsSystem physics{world};
    RecordingDevice device{world};
    SimulatedAdNetwork network{OfferAds(GetParam().fillRate), AdTiming::FrameClock, 5};
    MobileAds ads{world, network};
    AdOverlayScreen screen{world, input, network, OfferAds(GetParam().fillRate)};
    AutoPlayer bot{world, input};
};

TEST_P(AutoPlayerOfferTest, AnswersTheOfferAfterAFailedShot)
{
    const OfferCase& c = GetParam();
    // The bot starts once the test has failed a shot for it, with no shot of its own on the way.
    bot.SetPaused(true);
    Step(60);
    ASSERT_EQ(AdsManager::IsRewardedReady(), c.continues);
    int level = SaveManager::LoadInt("Level", 0);
    int continued = 0;
    SecondChance& offer = SecondChance::Instance();
    offer.Continued.AddListener([&continued] { ++continued; });
    GameController::Instance().LoseRound();
    int loads = world.SceneLoadCount();
    int taps = bot.Taps();
    bot.SetPaused(false);

    int frame = 0;
    for (; frame < kFrameBudget && world.SceneLoadCount() == loads && continued == 0; ++frame) {
        Step();
        ASSERT_EQ(bot.Taps(), taps) << "fired while answering the offer, frame " << frame;
    }
    EXPECT_EQ(SaveManager::LoadInt("Level", 0), level);
    if (c.continues) {
        EXPECT_EQ(continued, 1) << "the bot did not continue with the video";
        EXPECT_EQ(world.SceneLoadCount(), loads) << "a continued attempt is not restarted";
        EXPECT_EQ(network.RewardsGranted(), 1);
        // Watched to its end, then closed: play goes on (the bot may even finish the level).
        Step(30);
        EXPECT_FALSE(ads.CoversScreen());
        EXPECT_FALSE(offer.IsOffering());
    } else {
        EXPECT_EQ(continued, 0);
        EXPECT_EQ(world.SceneLoadCount(), loads + 1) << "the bot did not press Restart";
        EXPECT_LT(frame, 30) << "a player presses Restart at once";
    }
}

INSTANTIATE_TEST_SUITE_P(Fills, AutoPlayerOfferTest,
                         testing::Values(OfferCase{"VideoReady", 1.0f, true},
                                         OfferCase{"NoVideo", 0.0f, false}),
                         [](const testing::TestParamInfo<OfferCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace spinshot
