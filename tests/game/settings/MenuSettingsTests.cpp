// The "menu" section of game.json: the values it sets and the defaults it leaves, bad values
// named by their key, and every key of the shipped section known to the reader.
#include "game/settings/MenuSettings.h"

#include "game/settings/GameSettings.h"
#include "tests/game/scenes/ShippedContent.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

namespace spinshot {
namespace {

TEST(MenuSettings, TheSectionSetsWhatItNamesAndLeavesTheRest)
{
    ContentFile content =
        ContentFile::FromJson("game.json", {{"menu",
                                             {{"gameSceneName", "Arena"},
                                              {"showInterstitialOnPlay", true},
                                              {"storeUrl", "https://example.test/store"},
                                              {"rateSubmit", {{"en", "Send"}, {"ru", "Отправить"}}},
                                              {"icons", {{"star", "S"}}},
                                              {"popupHideSeconds", 0.5},
                                              {"playColor", "#102030"}}}});
    MenuSettings settings;
    MenuSettings::Read(content, settings);
    ASSERT_TRUE(content.Ok()) << content.Error();

    MenuSettings defaults;
    EXPECT_EQ(defaults.gameSceneName, GameScene::kSceneName);
    EXPECT_EQ(settings.gameSceneName, "Arena");
    EXPECT_TRUE(settings.showInterstitialOnPlay);
    EXPECT_EQ(settings.storeUrl, "https://example.test/store");
    EXPECT_EQ(settings.policyUrl, defaults.policyUrl);
    EXPECT_EQ(settings.rateSubmit.engText, "Send");
    EXPECT_EQ(settings.rateSubmit.rusText, "Отправить");
    EXPECT_EQ(settings.rateTitle.rusText, defaults.rateTitle.rusText);
    EXPECT_EQ(settings.icons.star, "S");
    EXPECT_EQ(settings.icons.play, defaults.icons.play);
    EXPECT_EQ(settings.popupHideSeconds, 0.5f);
    EXPECT_EQ(settings.popupShowSeconds, defaults.popupShowSeconds);
    EXPECT_EQ(settings.playColor, Color(16.0f / 255.0f, 32.0f / 255.0f, 48.0f / 255.0f, 1.0f));
}

struct BadValue
{
    const char* key;
    nlohmann::json value;
};

class MenuSettingsBadValueTest : public testing::TestWithParam<BadValue>
{};

TEST_P(MenuSettingsBadValueTest, IsAnErrorNamingTheKey)
{
    nlohmann::json section = {{GetParam().key, GetParam().value}};
    ContentFile content = ContentFile::FromJson("game.json", {{"menu", section}});
    MenuSettings settings;
    MenuSettings::Read(content, settings);
    ASSERT_FALSE(content.Ok());
    EXPECT_NE(content.Error().find(std::string("menu.") + GetParam().key), std::string::npos)
        << content.Error();
}

INSTANTIATE_TEST_SUITE_P(
    Keys, MenuSettingsBadValueTest,
    testing::Values(BadValue{"gameSceneName", ""}, BadValue{"gameSceneName", 3},
                    BadValue{"showInterstitialOnPlay", "yes"}, BadValue{"linkUrl", false},
                    BadValue{"title", "SPINSHOT"}, BadValue{"privacyText", {{"en", "Only"}}},
                    BadValue{"popupShowSeconds", 0.0}, BadValue{"popupHideSeconds", 10.0},
                    BadValue{"starColor", "#12"}));

// A misspelt key in the shipped file would be skipped silently and leave a code default: each
// of its keys (the icons one by one), given a value of the wrong type, must be refused by name.
TEST(MenuSettings, EveryKeyOfTheShippedSectionIsOneTheReaderKnows)
{
    std::filesystem::path path = test::ShippedContent(GameSettings::kFileName);
    nlohmann::json shipped = nlohmann::json::parse(std::ifstream(path)).at("menu");
    ASSERT_FALSE(shipped.empty());
    auto refused = [&shipped](const nlohmann::json::json_pointer& at, const std::string& key) {
        nlohmann::json section = shipped;
        section[at] = nlohmann::json::array({1, 2});
        ContentFile content = ContentFile::FromJson("game.json", {{"menu", section}});
        MenuSettings settings;
        MenuSettings::Read(content, settings);
        EXPECT_FALSE(content.Ok()) << key;
        EXPECT_NE(content.Error().find("menu." + key), std::string::npos) << content.Error();
    };
    for (const auto& [key, value] : shipped.items()) {
        if (key == "icons") {
            for (const auto& [icon, unused] : value.items())
                refused(nlohmann::json::json_pointer("/icons/" + icon), "icons." + icon);
            continue;
        }
        refused(nlohmann::json::json_pointer("/" + key), key);
    }
}

TEST(MenuSettings, TheShippedFileGivesTheGameSceneAndEveryAddress)
{
    Result<GameSettings> loaded = GameSettings::Load(test::ShippedContent(GameSettings::kFileName));
    ASSERT_TRUE(loaded.Ok()) << loaded.Error();
    const MenuSettings& menu = loaded.Value().menu;
    EXPECT_EQ(menu.gameSceneName, GameScene::kSceneName);
    for (const std::string* address : {&menu.linkUrl, &menu.popupLinkUrl, &menu.storeUrl,
                                       &menu.firstPageUrl, &menu.secondPageUrl, &menu.policyUrl})
        EXPECT_EQ(address->rfind("https://", 0), 0u) << *address;
}

}  // namespace
}  // namespace spinshot
