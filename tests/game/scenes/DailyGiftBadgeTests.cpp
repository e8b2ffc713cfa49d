// The daily gift on the real level-complete panel: the day's first completed level opens the
// chest, pays its coins and saves the day; the chest pops, its lid lifts and the coins come out
// and stay; a level completed later that day shows no chest and pays nothing. On three screen
// shapes the badge stays on the screen, clear of the panel's stars, title and button.
#include "game/scenes/DailyGiftBadge.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/scenes/LevelCompletePanel.h"
#include "game/shop/DailyGift.h"
#include "game/shop/MoneyController.h"
#include "game/ui/GiftChest.h"
#include "game/ui/UIController.h"
#include "tests/game/scenes/GameScreenScene.h"

#include <gtest/gtest.h>

namespace spinshot {
namespace {

using D = DailyGiftBadge;
using L = LevelCompletePanel;

class DailyGiftBadgeTest : public test::GameScreenScene
{
protected:
    GameObject& Badge() const { return *Find({L::kPanelName, D::kBadgeName}); }
    GiftChest& Chest() const { return *Badge().GetComponent<GiftChest>(); }
    // The panel's button, the load at the end of that frame and the scene's start.
    void NextLevel()
    {
        UIController::Instance().nextLevelButton->onClick.Invoke();
        Step(2);
    }
    void CompleteLevel()
    {
        UIController::Instance().ShowLevelComplete(1);
        Step(90);  // the chest's 0.9 s, and more
    }
};

TEST_F(DailyGiftBadgeTest, TheDaysFirstLevelOpensTheChestAndPaysItsCoins)
{
    StoreInt("Money", 10);
    Load();
    ASSERT_FALSE(Badge().ActiveSelf()) << "hidden until the gift pays";
    GameObject& lid = *Find({L::kPanelName, D::kBadgeName, D::kLidName});
    float lidBefore = ScreenRectOf(lid).min.y;

    CompleteLevel();

    int coins = settings.dailyGift.coins;
    EXPECT_TRUE(Badge().ActiveInHierarchy());
    EXPECT_TRUE(Chest().Opened());
    EXPECT_EQ(MoneyController::Instance().GetMoney(), 10 + coins);
    EXPECT_EQ(StoredInt("Money"), 10 + coins);
    EXPECT_EQ(StoredInt(DailyGift::kDayKey), kToday.AsNumber());
    EXPECT_LT(ScreenRectOf(lid).min.y, lidBefore) << "the lid stands open";
    GameObject& amount = *Find({L::kPanelName, D::kBadgeName, D::kAmountName});
    EXPECT_TRUE(amount.ActiveInHierarchy());
    EXPECT_EQ(amount.GetTransform().Find("Text")->GetGameObject().GetComponent<Text>()->text,
              "+" + std::to_string(coins));
    EXPECT_NEAR(Badge().GetTransform().LocalScale().x, 1.0f, 1e-4f) << "the pop has settled";
}

TEST_F(DailyGiftBadgeTest, ALaterLevelThatDayShowsNoChestAndPaysNothing)
{
    Load();
    CompleteLevel();
    int money = MoneyController::Instance().GetMoney();
    // The next level, later the same day.
    NextLevel();
    ASSERT_FALSE(UIController::Instance().IsLevelComplete());
    CompleteLevel();
    EXPECT_FALSE(Badge().ActiveInHierarchy());
    EXPECT_EQ(MoneyController::Instance().GetMoney(), money);

    // The next day pays again.
    NextLevel();
    calendar.Set({2026, 12, 31});
    CompleteLevel();
    EXPECT_TRUE(Badge().ActiveInHierarchy());
    EXPECT_EQ(MoneyController::Instance().GetMoney(), money + settings.dailyGift.coins);
}

class DailyGiftBadgeScreenTest : public DailyGiftBadgeTest,
                                 public testing::WithParamInterface<glm::vec2>
{};

TEST_P(DailyGiftBadgeScreenTest, TheBadgeStaysOnTheScreenClearOfThePanel)
{
    glm::vec2 screen = GetParam();
    Load(screen);
    CompleteLevel();
    Rect badge = ScreenRectOf(Badge());
    EXPECT_TRUE(Inside(badge, Rect{{0.0f, 0.0f}, screen}));
    for (const char* part : {"Stars", L::kTitleName, L::kCoinsName, L::kNextLevelButtonName})
        EXPECT_FALSE(Overlap(badge, ScreenRectOf(*Find({L::kPanelName, part})))) << part;
}

INSTANTIATE_TEST_SUITE_P(Screens, DailyGiftBadgeScreenTest,
                         testing::Values(glm::vec2(1080, 1920), glm::vec2(1536, 2048),
                                         glm::vec2(1920, 1080)));

}  // namespace
}  // namespace spinshot
