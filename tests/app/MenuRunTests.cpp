// The headless game starts where a player starts: on a fresh data folder the bot accepts the
// consent and presses play in the menu before it plays; with nobody to press anything the run
// stays at the consent and stores nothing of it.
#include "engine/prefs/SqlitePreferenceStore.h"
#include "tests/app/SpinshotProcess.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace spinshot {
namespace {

class MenuRun : public testing::Test
{
protected:
    void SetUp() override
    {
        dataDir = std::filesystem::temp_directory_path() /
                  ("spinshot-menu-" + std::to_string(getpid()) + "-" +
                   testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir);
    }
    void TearDown() override { std::filesystem::remove_all(dataDir); }

    std::filesystem::path dataDir;
};

TEST_F(MenuRun, TheBotPassesTheConsentAndTheMenuOfAFirstLaunch)
{
    RunResult run =
        RunSpinshot("--headless --autoplay --levels 2 --seed 5 --data-dir " + dataDir.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto store = SqlitePreferenceStore::Open(dataDir);
    ASSERT_TRUE(store.Ok()) << store.Error();
    EXPECT_EQ(store.Value()->GetInt("spinshot.PrivacyPolicyOnStart", -1), 1);
    EXPECT_EQ(store.Value()->GetInt("spinshot.Level", -1), 3);
}

TEST_F(MenuRun, WithNobodyToAcceptTheRunWaitsAtTheConsent)
{
    RunResult run = RunSpinshot("--headless --frames 300 --seed 5 --data-dir " + dataDir.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto store = SqlitePreferenceStore::Open(dataDir);
    ASSERT_TRUE(store.Ok()) << store.Error();
    EXPECT_FALSE(store.Value()->HasKey("spinshot.PrivacyPolicyOnStart"));
    EXPECT_FALSE(store.Value()->HasKey("spinshot.Level")) << "the game scene never loaded";
}

}  // namespace
}  // namespace spinshot
