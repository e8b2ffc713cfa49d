// The headless game played by the bot with --shop: at the start of each level it opens the shop,
// buys the cheapest skin the balance covers and selects it, all through the pointer queue; the
// store shows what it bought and chose afterwards.
#include "engine/prefs/SqlitePreferenceStore.h"
#include "game/scenes/GameScene.h"
#include "tests/app/SpinshotProcess.h"
#include "tests/game/scenes/ShippedContent.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace spinshot {
namespace {

std::string Key(const std::string& name)
{
    return std::string(GameScene::kSaveKeyPrefix) + name;
}

class ShopRun : public testing::Test
{
protected:
    void SetUp() override
    {
        dataDir = std::filesystem::temp_directory_path() /
                  ("spinshot-shop-" + std::to_string(getpid()) + "-" +
                   testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir);
        // The prices the game reads, from its own settings file.
        nlohmann::json file =
            nlohmann::json::parse(std::ifstream(test::ShippedContent("game.json")));
        prices = file["shop"]["prices"].get<std::vector<int>>();
    }
    void TearDown() override { std::filesystem::remove_all(dataDir); }

    // A store that holds a balance, as an earlier run would have left it.
    void StartWithMoney(int money)
    {
        auto store = SqlitePreferenceStore::Open(dataDir);
        ASSERT_TRUE(store.Ok()) << store.Error();
        store.Value()->SetInt(Key("Money"), money);
        store.Value()->Commit();
    }
    RunResult PlayLevels(int levels)
    {
        return RunSpinshot("--headless --autoplay --shop --levels " + std::to_string(levels) +
                           " --seed 7 --ad-fill 0 --data-dir " + dataDir.string());
    }

    std::filesystem::path dataDir;
    std::vector<int> prices;
};

TEST_F(ShopRun, TheBotBuysTheCheapestSkinsItCanAffordAndDrivesTheLastOne)
{
    ASSERT_GE(prices.size(), 4u);
    ASSERT_LT(prices[1], prices[2]);
    // Enough for the two cheapest skins after the free one, not for the third as well.
    int money = prices[1] + prices[2];
    ASSERT_LT(money, prices[1] + prices[2] + prices[3]);
    StartWithMoney(money);

    RunResult run = PlayLevels(2);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    auto store = SqlitePreferenceStore::Open(dataDir);
    ASSERT_TRUE(store.Ok()) << store.Error();
    const PreferenceStore& saved = *store.Value();
    EXPECT_EQ(saved.GetInt(Key("Level"), -1), 3);
    EXPECT_TRUE(saved.HasKey(Key("Item0")));
    EXPECT_TRUE(saved.HasKey(Key("Item1"))) << "bought at the start of level 1";
    EXPECT_TRUE(saved.HasKey(Key("Item2"))) << "bought at the start of level 2";
    for (std::size_t skin = 3; skin < prices.size(); ++skin)
        EXPECT_FALSE(saved.HasKey(Key("Item" + std::to_string(skin)))) << skin;
    EXPECT_EQ(saved.GetInt(Key("CurrentSkin"), -1), 2);
    // Paid exactly the two prices; the road's coins of level 2 come on top.
    int left = saved.GetInt(Key("Money"), -1);
    EXPECT_GE(left, 0);
    EXPECT_LT(left, prices[3]);
}

TEST_F(ShopRun, ABotThatCouldNotAffordASkinBuysItOnceTheCoinsCoverIt)
{
    ASSERT_GE(prices.size(), 4u);
    // The first visit buys the cheapest skin and cannot afford the next; the road's coins of
    // the following levels make up the difference of a few coins.
    const int shortBy = 10;
    StartWithMoney(prices[1] + prices[2] - shortBy);

    RunResult run = PlayLevels(5);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    auto store = SqlitePreferenceStore::Open(dataDir);
    ASSERT_TRUE(store.Ok()) << store.Error();
    const PreferenceStore& saved = *store.Value();
    EXPECT_EQ(saved.GetInt(Key("Level"), -1), 6);
    EXPECT_TRUE(saved.HasKey(Key("Item1"))) << "bought at the first visit";
    EXPECT_TRUE(saved.HasKey(Key("Item2"))) << "never bought, though the coins came to cover it";
    EXPECT_EQ(saved.GetInt(Key("CurrentSkin"), -1), 2);
    EXPECT_LT(saved.GetInt(Key("Money"), -1), prices[3]);
}

TEST_F(ShopRun, WithNoCoinsTheBotLeavesTheShopAndPlaysOn)
{
    RunResult run = PlayLevels(2);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    auto store = SqlitePreferenceStore::Open(dataDir);
    ASSERT_TRUE(store.Ok()) << store.Error();
    const PreferenceStore& saved = *store.Value();
    EXPECT_EQ(saved.GetInt(Key("Level"), -1), 3);
    for (std::size_t skin = 1; skin < prices.size(); ++skin)
        EXPECT_FALSE(saved.HasKey(Key("Item" + std::to_string(skin)))) << skin;
    EXPECT_FALSE(saved.HasKey(Key("CurrentSkin")));
}

}  // namespace
}  // namespace spinshot
