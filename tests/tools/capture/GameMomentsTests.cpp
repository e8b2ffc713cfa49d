// The moments pictures are taken at, counted in the frame they show in while the bot plays the
// real scenes: the consent and the menu of a first launch, the game's start, every shot, hit
// and clear of a level won, failed shots, the shop and a purchase in it, the bot's looks into
// the game screen's menu.
#include "tools/capture/GameMoments.h"

#include "game/gameflow/GameController.h"
#include "game/gameflow/SecondChance.h"
#include "game/shop/MoneyController.h"
#include "game/ui/PatternSwitch.h"
#include "game/ui/UIController.h"
#include "tests/tools/capture/CaptureFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace spinshot {
namespace {

constexpr int kLevelFrameBudget = 60 * 60;

class GameMomentsTest : public test::CaptureFixture
{
protected:
    // Steps until `done` holds, at most `budget` frames; the frames run.
    template <typename Done> int StepUntil(Done done, int budget)
    {
        int frames = 0;
        for (; frames < budget && !done(); ++frames)
            Step();
        return frames;
    }

    GameMoments moments{world};
};

TEST_F(GameMomentsTest, AFirstLaunchShowsTheConsentThenTheMenuThenTheGame)
{
    Open(MenuScene::kSceneName);
    std::array<long long, 3> firstFrame{};
    const std::array<Moment, 3> order{Moment::Consent, Moment::Menu, Moment::Game};
    for (int frame = 1; frame <= 200 && moments.Count(Moment::Game) == 0; ++frame) {
        Step();
        for (std::size_t i = 0; i < order.size(); ++i)
            if (firstFrame[i] == 0 && moments.Count(order[i]) > 0)
                firstFrame[i] = frame;
    }
    EXPECT_EQ(firstFrame[0], 1) << "the consent is up from the first frame";
    EXPECT_GT(firstFrame[1], firstFrame[0]) << "the menu counts once the consent is gone";
    EXPECT_GT(firstFrame[2], firstFrame[1]);
    for (Moment moment : order)
        EXPECT_EQ(moments.Count(moment), 1) << GameMoments::Name(moment);
    EXPECT_EQ(moments.Count(Moment::Shot), 0);
}

TEST_F(GameMomentsTest, AMenuOpenedAfterTheConsentCountsNoConsent)
{
    store.SetInt(kConsentKey, 1);
    Open(MenuScene::kSceneName);
    Step();
    EXPECT_EQ(moments.Count(Moment::Consent), 0);
    EXPECT_EQ(moments.Count(Moment::Menu), 1);
}

// Every hit is counted in the frame its segment is painted, every tier and stage cleared once.
TEST_F(GameMomentsTest, ALevelWonCountsEachShotHitAndClear)
{
    Open(GameScene::kSceneName);
    GameController& controller = GameController::Instance();
    int hitsSeen = 0;
    int lastTierHits = 0;
    int lastRemaining = 0;
    for (int frame = 0; frame < kLevelFrameBudget && moments.Count(Moment::Complete) == 0;
         ++frame) {
        Step();
        bool painted =
            controller.TierHits() > lastTierHits || controller.RemainingTiers() < lastRemaining;
        if (painted)
            ++hitsSeen;
        ASSERT_EQ(moments.Count(Moment::Hit), hitsSeen) << "frame " << frame;
        lastTierHits = controller.TierHits();
        lastRemaining = controller.RemainingTiers();
    }
    ASSERT_EQ(moments.Count(Moment::Complete), 1) << "the bot did not win the level";
    EXPECT_EQ(moments.Count(Moment::Game), 1);
    EXPECT_EQ(moments.Count(Moment::Stage), controller.StageCount());
    EXPECT_GE(moments.Count(Moment::Tier), moments.Count(Moment::Stage));
    EXPECT_GE(moments.Count(Moment::Ready), controller.StageCount())
        << "each stage's tower rises before its shots";
    EXPECT_GE(moments.Count(Moment::Shot), moments.Count(Moment::Hit));
    EXPECT_GT(moments.Count(Moment::Hit), moments.Count(Moment::Tier));
    EXPECT_EQ(moments.Count(Moment::Fail), 0);
}

TEST_F(GameMomentsTest, EachOfferOfASecondChanceCountsAsAFail)
{
    Open(GameScene::kSceneName);
    bot->SetPaused(true);
    Step(60);
    ASSERT_EQ(moments.Count(Moment::Fail), 0);
    GameController::Instance().LoseRound();
    Step();
    EXPECT_EQ(moments.Count(Moment::Fail), 1);
    Step(10);
    EXPECT_EQ(moments.Count(Moment::Fail), 1) << "an offer staying up is one fail";
    SecondChance::Instance().CloseOffer();
    Step();
    GameController::Instance().LoseRound();
    Step();
    EXPECT_EQ(moments.Count(Moment::Fail), 2);
}

// With --records and --patterns the bot drops the menu twice before its first shot: once for
// the crown, once for the patterns switch, which it leaves on, and closes it before it fires.
TEST_F(GameMomentsTest, EachOfTheBotsLooksIntoTheMenuCountsAsADrop)
{
    AutoPlayerSettings settings;
    settings.records = true;
    settings.patterns = true;
    Open(GameScene::kSceneName, settings);
    int frames = StepUntil([this] { return moments.Count(Moment::Shot) > 0; }, kLevelFrameBudget);
    ASSERT_LT(frames, kLevelFrameBudget) << "the bot never fired";
    EXPECT_EQ(moments.Count(Moment::Records), 1);
    EXPECT_EQ(moments.Count(Moment::GameMenu), 2);
    EXPECT_FALSE(UIController::Instance().IsMenuOpen());
    const PatternSwitch* patterns = world.FindObjectOfType<PatternSwitch>();
    ASSERT_NE(patterns, nullptr);
    EXPECT_TRUE(patterns->On());
    EXPECT_EQ(store.GetInt(std::string(GameScene::kSaveKeyPrefix) + PatternSwitch::kKey, 0), 1);
}

struct ShopCase
{
    const char* name;
    int coins;
    int purchases;
};

class GameMomentsShopTest : public GameMomentsTest, public testing::WithParamInterface<ShopCase>
{};

TEST_P(GameMomentsShopTest, TheBotsShopVisitCountsOnceAndAPurchaseOnlyWhenCoinsLeave)
{
    store.SetInt(kMoneyKey, GetParam().coins);
    AutoPlayerSettings settings;
    settings.shop = true;
    Open(GameScene::kSceneName, settings);
    int frames = StepUntil(
        [this] {
            return moments.Count(Moment::Shop) == 1 && !UIController::Instance().IsShopOpen();
        },
        kLevelFrameBudget);
    ASSERT_LT(frames, kLevelFrameBudget) << "the bot never left the shop";
    EXPECT_EQ(moments.Count(Moment::Shop), 1);
    EXPECT_EQ(moments.Count(Moment::Buy), GetParam().purchases);
    EXPECT_EQ(MoneyController::Instance().GetMoney() < GetParam().coins, GetParam().purchases > 0);
}

INSTANTIATE_TEST_SUITE_P(Coins, GameMomentsShopTest,
                         testing::Values(ShopCase{"NoneToSpend", 0, 0},
                                         ShopCase{"EnoughForASkin", 1000, 1}),
                         [](const testing::TestParamInfo<ShopCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(GameMomentNames, EveryMomentIsFoundByItsNameAndNoOtherNameIsOne)
{
    for (std::size_t i = 0; i < GameMoments::kMomentCount; ++i) {
        Moment moment = static_cast<Moment>(i);
        EXPECT_EQ(GameMoments::Named(GameMoments::Name(moment)), moment);
        EXPECT_NE(GameMoments::Names().find(GameMoments::Name(moment)), std::string::npos);
    }
    for (const char* name : {"", "Hit", "hits", "level", "hit1"})
        EXPECT_FALSE(GameMoments::Named(name)) << name;
}

}  // namespace
}  // namespace spinshot
