// The next skin's bar on the real level-complete panel: the balance against the cheapest skin
// not owned, its card picture, and the bar filling up to it; once the coins cover the price it
// reads "New skin!" and a press opens the shop over the panel at that skin's card, where a
// purchase moves the bar on to the next skin. Short of the price a press opens nothing; with
// every skin owned there is no bar. On three screen shapes it stays under the card, on screen.
#include "game/scenes/NextSkinStrip.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/scenes/GameButtons.h"
#include "game/scenes/LevelCompletePanel.h"
#include "game/scenes/ShopPanel.h"
#include "game/shop/BlockContent.h"
#include "game/shop/DailyGift.h"
#include "game/shop/MoneyController.h"
#include "game/shop/NextSkinBar.h"
#include "game/shop/SnapScrolling.h"
#include "game/ui/UIController.h"
#include "tests/game/scenes/GameScreenScene.h"

#include <gtest/gtest.h>

namespace spinshot {
namespace {

using L = LevelCompletePanel;
using N = NextSkinStrip;

class NextSkinStripTest : public test::GameScreenScene
{
protected:
    // Today's gift is already given, so that only the coins set here count.
    void LoadWithMoney(int money, glm::vec2 screen = {1080, 1920}, const char* language = "en")
    {
        StoreInt("Money", money);
        StoreInt(DailyGift::kDayKey, kToday.AsNumber());
        Load(screen, language);
    }
    GameObject& Strip() const { return *Find({L::kPanelName, N::kStripName}); }
    NextSkinBar& Bar() const { return *Strip().GetComponent<NextSkinBar>(); }
    std::string Label() const
    {
        return Find({L::kPanelName, N::kStripName, "Track", N::kLabelName})
            ->GetComponent<Text>()
            ->text;
    }
    float Fill() const
    {
        return Find({L::kPanelName, N::kStripName, "Track", "Fill"})
            ->GetComponent<Image>()
            ->fillAmount;
    }
    TextureId Picture() const
    {
        return Find({L::kPanelName, N::kStripName, "PictureFrame", N::kPictureName})
            ->GetComponent<RawImage>()
            ->texture;
    }
    void CompleteLevel()
    {
        UIController::Instance().ShowLevelComplete(1);
        Step(60);
    }
    const std::vector<int>& Prices() const { return settings.shop.prices; }
};

TEST_F(NextSkinStripTest, TheBarFillsWithTheCoinsTowardTheCheapestSkinLeft)
{
    ASSERT_GE(Prices().size(), 3u);
    int price = Prices()[1];
    LoadWithMoney(price / 4, {1080, 1920}, "ru");
    ASSERT_FALSE(Strip().ActiveSelf()) << "hidden until the level is complete";
    UIController::Instance().ShowLevelComplete(1);
    Step();
    EXPECT_TRUE(Strip().ActiveInHierarchy());
    EXPECT_LT(Fill(), 0.25f) << "the bar fills up as the panel shows";
    Step(60);
    EXPECT_EQ(Label(), std::to_string(price / 4) + " / " + std::to_string(price));
    EXPECT_FLOAT_EQ(Fill(), static_cast<float>(price / 4) / static_cast<float>(price));
    EXPECT_EQ(Picture(), ShopPanel::kFirstCardTexture + 1);
    EXPECT_FALSE(Bar().button->IsInteractable());

    Tap(Strip());
    Step(15);
    EXPECT_FALSE(UIController::Instance().IsShopOpen()) << "short of the price, no shop";
}

TEST_F(NextSkinStripTest, TheDaysGiftCountsTowardTheSkin)
{
    StoreInt("Money", 5);
    Load();
    CompleteLevel();
    int coins = 5 + settings.dailyGift.coins;
    EXPECT_EQ(Bar().Shown().coins, coins);
    EXPECT_EQ(Label(), std::to_string(coins) + " / " + std::to_string(Prices()[1]));
}

TEST_F(NextSkinStripTest, OnceTheCoinsCoverItThePressOpensTheShopAtThatSkin)
{
    ASSERT_GE(Prices().size(), 3u);
    int money = Prices()[1] + 10;
    ASSERT_LT(money, Prices()[2]);
    LoadWithMoney(money, {1080, 1920}, "ru");
    CompleteLevel();
    EXPECT_EQ(Label(), settings.nextSkin.readyText.rusText);
    EXPECT_FLOAT_EQ(Fill(), 1.0f);
    ASSERT_TRUE(Bar().button->IsInteractable());

    Tap(Strip());
    Step(30);
    UIController& ui = UIController::Instance();
    ASSERT_TRUE(ui.IsShopOpen());
    EXPECT_EQ(ui.shopCarousel->SelectedIndex(), 1);
    // The shop lies over the panel: its buy button takes the press.
    GameObject& action = *Find({GameButtons::kShopPanelName, "Card", ShopPanel::kActionButtonName});
    ASSERT_EQ(events.RaycastTop(CentreOf(action)), &action);
    Tap(action);
    Step();
    EXPECT_TRUE(BlockContent::IsOwned(1));
    EXPECT_EQ(MoneyController::Instance().GetMoney(), 10);

    Tap(*Find({GameButtons::kShopPanelName, "Card", GameButtons::kShopCloseButtonName}));
    Step(30);
    EXPECT_FALSE(ui.IsShopOpen());
    EXPECT_TRUE(ui.IsLevelComplete());
    EXPECT_EQ(Label(), "10 / " + std::to_string(Prices()[2])) << "on to the next skin";
    EXPECT_EQ(Picture(), ShopPanel::kFirstCardTexture + 2);
    EXPECT_FALSE(Bar().button->IsInteractable());
}

TEST_F(NextSkinStripTest, WithEverySkinOwnedThereIsNoBar)
{
    for (std::size_t skin = 0; skin < Prices().size(); ++skin)
        StoreInt("Item" + std::to_string(skin), 1);
    LoadWithMoney(500);
    CompleteLevel();
    EXPECT_FALSE(Strip().ActiveInHierarchy());
}

class NextSkinStripScreenTest : public NextSkinStripTest,
                                public testing::WithParamInterface<glm::vec2>
{};

TEST_P(NextSkinStripScreenTest, TheBarStaysUnderTheCardOnTheScreen)
{
    glm::vec2 screen = GetParam();
    LoadWithMoney(30, screen);
    CompleteLevel();
    Rect strip = ScreenRectOf(Strip());
    // Above the banner's strip at the bottom.
    EXPECT_TRUE(Inside(strip, Rect{{0.0f, 0.0f}, {screen.x, 0.94f * screen.y}}));
    EXPECT_GE(strip.min.y, ScreenRectOf(*Find({L::kPanelName, "Card"})).max.y);
    EXPECT_FALSE(Overlap(strip, ScreenRectOf(*Find({L::kPanelName, L::kNextLevelButtonName}))));
    EXPECT_EQ(events.RaycastTop(CentreOf(Strip())), &Strip());
}

INSTANTIATE_TEST_SUITE_P(Screens, NextSkinStripScreenTest,
                         testing::Values(glm::vec2(1080, 1920), glm::vec2(1536, 2048),
                                         glm::vec2(1920, 1080)));

}  // namespace
}  // namespace spinshot
