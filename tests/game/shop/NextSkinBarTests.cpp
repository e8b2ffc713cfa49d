// The next skin's bar, by its numbers: the cheapest skin not owned (the first of equal prices),
// the coins against its price, full and ready once they cover it, gone when every skin is
// owned; and its text in both languages.
#include "game/shop/NextSkinBar.h"

#include "game/settings/NextSkinSettings.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace spinshot {
namespace {

struct ProgressCase
{
    const char* name;
    std::vector<int> prices;
    // May be shorter than prices: a skin past its end counts as not owned, as in {true}, where
    // only skin 0 is.
    std::vector<bool> owned;
    int coins;
    // The index into prices of the skin aimed at, or -1 when none is left to buy.
    int skin;
    int price;
    float fraction;
    bool ready;
};

void PrintTo(const ProgressCase& c, std::ostream* out)
{
    *out << c.name;
}

class NextSkinProgressTest : public testing::TestWithParam<ProgressCase>
{};

TEST_P(NextSkinProgressTest, TheBarMeasuresTheCoinsAgainstTheCheapestSkinLeft)
{
    const ProgressCase& c = GetParam();
    NextSkinBar::Progress progress = NextSkinBar::Compute(c.prices, c.owned, c.coins);
    EXPECT_EQ(progress.skin, c.skin);
    EXPECT_EQ(progress.price, c.price);
    // A balance below zero is reported as 0, so the label and the fraction never see a negative
    // number.
    EXPECT_EQ(progress.coins, c.coins < 0 ? 0 : c.coins);
    EXPECT_FLOAT_EQ(progress.Fraction(), c.fraction);
    EXPECT_EQ(progress.Ready(), c.ready);
}

const std::vector<int> kShipped{0, 60, 120, 200, 300, 450, 650, 900, 1500};

// With skins 0, 1, 2 and 4 owned, the cheapest left is skin 3 at 200, and 100 coins fill half the
// bar. A price of 0 gives a full bar, not a division by zero. With every skin owned the bar is
// full too, but not ready, as there is nothing to buy.
INSTANTIATE_TEST_SUITE_P(
    Cases, NextSkinProgressTest,
    testing::Values(
        ProgressCase{"FreshPlayer", kShipped, {true}, 15, 1, 60, 0.25f, false},
        ProgressCase{"OneCoinShort", kShipped, {true}, 59, 1, 60, 59.0f / 60.0f, false},
        ProgressCase{"JustEnough", kShipped, {true}, 60, 1, 60, 1.0f, true},
        ProgressCase{"MoreThanEnough", kShipped, {true}, 5000, 1, 60, 1.0f, true},
        ProgressCase{"NoCoins", kShipped, {true}, 0, 1, 60, 0.0f, false},
        ProgressCase{"ANegativeBalanceCountsAsNone", kShipped, {true}, -40, 1, 60, 0.0f, false},
        ProgressCase{
            "CheapOnesBought", kShipped, {true, true, true, false, true}, 100, 3, 200, 0.5f, false},
        ProgressCase{"OutOfOrderPrices", {0, 500, 90, 300}, {true}, 45, 2, 90, 0.5f, false},
        ProgressCase{"EqualPricesTakeTheFirst", {0, 80, 80}, {true}, 20, 1, 80, 0.25f, false},
        ProgressCase{"AFreeSkinNotOwned", {0, 60}, {false}, 0, 0, 0, 1.0f, true},
        ProgressCase{"EverySkinOwned", {0, 60, 120}, {true, true, true}, 999, -1, 0, 1.0f, false}),
    [](const testing::TestParamInfo<ProgressCase>& info) { return std::string(info.param.name); });

TEST(NextSkinBarTest, TheTextShowsTheCoinsAndThePriceUntilTheyCoverIt)
{
    // readyText keeps its default from the settings, so changing that default changes the two
    // ready labels expected below.
    NextSkinSettings texts;
    texts.progressText = {"", "{0} из {1}", "{0} / {1}"};
    // The order is skin, price, coins, while the text puts the coins first: {1, 60, 25} reads "25
    // / 60". The last argument of LabelFor picks Russian when true, English when false.
    NextSkinBar::Progress short_{1, 60, 25};
    EXPECT_EQ(NextSkinBar::LabelFor(short_, texts.progressText, texts.readyText, false), "25 / 60");
    EXPECT_EQ(NextSkinBar::LabelFor(short_, texts.progressText, texts.readyText, true), "25 из 60");
    // Coins equal to the price already count as covering it, so the ready text takes over at 60 of
    // 60.
    NextSkinBar::Progress covered{1, 60, 60};
    EXPECT_EQ(NextSkinBar::LabelFor(covered, texts.progressText, texts.readyText, false),
              "New skin!");
    EXPECT_EQ(NextSkinBar::LabelFor(covered, texts.progressText, texts.readyText, true),
              "Новый скин!");
}

}  // namespace
}  // namespace spinshot
