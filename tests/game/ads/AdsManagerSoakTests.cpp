// A thousand rewarded videos through the ads manager with the network's notifications coming from
// its worker thread, each closed at once or watched to its end: every request is answered exactly
// once and the balance is 50 coins a reward. Meant for ThreadSanitizer builds as well.
#include "engine/ads/SimulatedAdNetwork.h"
#include "game/ads/AdsManager.h"
#include "game/shop/MoneyController.h"
#include "tests/game/ads/AdsSceneFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>

namespace spinshot {
namespace {

constexpr int kShows = 1000;
constexpr int kCoinsPerVideo = 50;

class AdsManagerSoakTest : public test::AdsSceneFixture
{
protected:
    // Each frame lasts one reload check, once the worker has posted all that is due.
    void StepDelivered()
    {
        network->WaitUntilDelivered();
        Step(1, AdmobBackground::kReloadSeconds);
    }
};

TEST_F(AdsManagerSoakTest, EveryRequestIsAnsweredOnceAndEachRewardPaysOnce)
{
    AdSettings settings = QuickSettings();
    settings.loadDelaySeconds = 0.0f;
    settings.videoLengthSeconds = 0.002f;
    UseNetwork(settings, AdTiming::WorkerThread);
    Load();

    int shows = 0;
    int rewards = 0;
    int closedEarly = 0;
    std::mt19937 choices(5);
    for (long long frame = 0; shows < kShows; ++frame) {
        ASSERT_LT(frame, 20LL * kShows) << "the videos stopped loading";
        StepDelivered();
        if (!AdsManager::IsRewardedReady())
            continue;
        AdsManager::ShowRewarded(
            [&rewards] {
                ++rewards;
                MoneyController::Instance().AddMoney(kCoinsPerVideo);
            },
            [&closedEarly] { ++closedEarly; });
        ++shows;
        if (choices() % 2 == 0) {
            // The worker ends the video; on a loaded machine that may take a while.
            auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (network->Overlay().value().countdownSeconds > 0.0f &&
                   std::chrono::steady_clock::now() < giveUp)
                std::this_thread::yield();
        }
        ASSERT_TRUE(network->PressClose());
    }
    StepDelivered();
    StepDelivered();

    EXPECT_EQ(rewards + closedEarly, shows);
    EXPECT_EQ(rewards, network->RewardsGranted());
    EXPECT_GT(rewards, 0);
    EXPECT_GT(closedEarly, 0);
    EXPECT_EQ(MoneyController::Instance().GetMoney(), kCoinsPerVideo * network->RewardsGranted());
}

}  // namespace
}  // namespace spinshot
