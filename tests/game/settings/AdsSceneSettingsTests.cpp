// The "ads" section of game.json: the values it sets, and bad values named by their key.
#include "game/settings/AdsSceneSettings.h"

#include "game/settings/GameSettings.h"
#include "tests/game/scenes/ShippedContent.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

namespace spinshot {
namespace {

TEST(AdsSceneSettings, TheSectionSetsWhatItNamesAndLeavesTheRest)
{
    ContentFile content =
        ContentFile::FromJson("game.json", {{"ads",
                                             {{"showBanner", false},
                                              {"interstitialIntervalSeconds", 45.5},
                                              {"scenesPerInterstitial", 0},
                                              {"showRewardPanel", false},
                                              {"closeText", {{"en", "Shut"}, {"ru", "Закрой"}}},
                                              {"rewardPanelSeconds", 3.0},
                                              {"closeColor", "#102030"}}}});
    AdsSceneSettings settings;
    AdsSceneSettings::Read(content, settings);
    ASSERT_TRUE(content.Ok()) << content.Error();

    AdsSceneSettings defaults;
    EXPECT_FALSE(settings.showBanner);
    EXPECT_EQ(settings.interstitialIntervalSeconds, 45.5f);
    EXPECT_EQ(settings.scenesPerInterstitial, 0);
    EXPECT_FALSE(settings.showRewardPanel);
    EXPECT_EQ(settings.showVideoPanel, defaults.showVideoPanel);
    EXPECT_EQ(settings.closeText.engText, "Shut");
    EXPECT_EQ(settings.closeText.rusText, "Закрой");
    EXPECT_EQ(settings.videoText.engText, defaults.videoText.engText);
    EXPECT_EQ(settings.rewardPanelSeconds, 3.0f);
    EXPECT_EQ(settings.closeColor, Color(16.0f / 255.0f, 32.0f / 255.0f, 48.0f / 255.0f, 1.0f));
    EXPECT_EQ(settings.panelShowSeconds, defaults.panelShowSeconds);
}

struct BadValue
{
    const char* key;
    nlohmann::json value;
};

class AdsSceneSettingsBadValueTest : public testing::TestWithParam<BadValue>
{};

TEST_P(AdsSceneSettingsBadValueTest, IsAnErrorNamingTheKey)
{
    nlohmann::json section = {{GetParam().key, GetParam().value}};
    ContentFile content = ContentFile::FromJson("game.json", {{"ads", section}});
    AdsSceneSettings settings;
    AdsSceneSettings::Read(content, settings);
    ASSERT_FALSE(content.Ok());
    EXPECT_NE(content.Error().find(std::string("ads.") + GetParam().key), std::string::npos)
        << content.Error();
}

INSTANTIATE_TEST_SUITE_P(
    Keys, AdsSceneSettingsBadValueTest,
    testing::Values(BadValue{"showBanner", "yes"}, BadValue{"interstitialIntervalSeconds", 0.5},
                    BadValue{"interstitialIntervalSeconds", "often"},
                    BadValue{"scenesPerInterstitial", -1}, BadValue{"scenesPerInterstitial", 2.5},
                    BadValue{"videoText", 3}, BadValue{"panelShowSeconds", 0.0},
                    BadValue{"panelHideSeconds", 60.0}, BadValue{"rewardPanelSeconds", -1.0},
                    BadValue{"cardColor", "#12"}));

// A misspelt key in the shipped file would be skipped silently and leave a code default: each
// of its keys, given a value of the wrong type, must be refused by name.
TEST(AdsSceneSettings, EveryKeyOfTheShippedSectionIsOneTheReaderKnows)
{
    std::filesystem::path path = test::ShippedContent(GameSettings::kFileName);
    nlohmann::json shipped = nlohmann::json::parse(std::ifstream(path)).at("ads");
    ASSERT_FALSE(shipped.empty());
    for (const auto& [key, value] : shipped.items()) {
        nlohmann::json section = shipped;
        section[key] = nlohmann::json::object();
        ContentFile content = ContentFile::FromJson("game.json", {{"ads", section}});
        AdsSceneSettings settings;
        AdsSceneSettings::Read(content, settings);
        ASSERT_FALSE(content.Ok()) << key;
        EXPECT_NE(content.Error().find("ads." + key), std::string::npos) << content.Error();
    }
}

}  // namespace
}  // namespace spinshot
