#include "engine/ads/AdSettings.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace spinshot {
namespace {

std::filesystem::path ShippedAds()
{
    // This file sits in tests/engine/ads/; the content folder is at the checkout's top.
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path() /
           "content" / AdSettings::kFileName;
}

Result<AdSettings> FromJson(const nlohmann::json& root)
{
    ContentFile content = ContentFile::FromJson("ads.json", root);
    return AdSettings::Read(content);
}

TEST(AdSettingsTest, AMissingFileGivesTheCodeDefaults)
{
    Result<AdSettings> loaded =
        AdSettings::Load(std::filesystem::temp_directory_path() / "no-such-folder" / "ads.json");
    ASSERT_TRUE(loaded.Ok()) << loaded.Error();
    AdSettings defaults;
    EXPECT_EQ(loaded.Value().appId, defaults.appId);
    EXPECT_EQ(loaded.Value().loadDelaySeconds, defaults.loadDelaySeconds);
    EXPECT_EQ(loaded.Value().advertiserAddress, defaults.advertiserAddress);
}

TEST(AdSettingsTest, AFileSetsEveryValue)
{
    Result<AdSettings> loaded = FromJson({
        {"appId", "app-1"},
        {"units", {{"banner", "b-1"}, {"interstitial", "i-1"}, {"rewardedVideo", "r-1"}}},
        {"loadDelaySeconds", 0.25},
        {"fillRate", 0.5},
        {"videoLengthSeconds", 12},
        {"interstitialCloseDelaySeconds", 0},
        {"reward", {{"type", "gems"}, {"amount", 3}}},
        {"advertiserAddress", "http://example.org/a?b=c"},
        {"overlay",
         {{"interstitialTitle", {{"en", "Ad"}, {"ru", "Реклама"}}},
          {"videoTitle", {{"en", "Video"}, {"ru", "Видео"}}},
          {"close", {{"en", "Shut"}, {"ru", "Закрой"}}},
          {"closeWithoutReward", {{"en", "Shut, no coins"}, {"ru", "Закрой без монет"}}},
          {"rewardEarned", {{"en", "Coins earned"}, {"ru", "Монеты ваши"}}},
          {"visitAdvertiser", {{"en", "Visit"}, {"ru", "Перейти"}}},
          {"banner", {{"en", "Strip"}, {"ru", "Полоса"}}}}},
    });
    ASSERT_TRUE(loaded.Ok()) << loaded.Error();
    const AdSettings& settings = loaded.Value();
    EXPECT_EQ(settings.appId, "app-1");
    EXPECT_EQ(settings.bannerUnitId, "b-1");
    EXPECT_EQ(settings.interstitialUnitId, "i-1");
    EXPECT_EQ(settings.rewardedVideoUnitId, "r-1");
    EXPECT_EQ(settings.loadDelaySeconds, 0.25f);
    EXPECT_EQ(settings.fillRate, 0.5f);
    EXPECT_EQ(settings.videoLengthSeconds, 12.0f);
    EXPECT_EQ(settings.interstitialCloseDelaySeconds, 0.0f);
    EXPECT_EQ(settings.rewardType, "gems");
    EXPECT_EQ(settings.rewardAmount, 3.0f);
    EXPECT_EQ(settings.advertiserAddress, "http://example.org/a?b=c");
    const AdOverlayTexts& texts = settings.overlayTexts;
    auto both = [](const AdOverlayText& text) { return text.en + " / " + text.ru; };
    EXPECT_EQ(both(texts.interstitialTitle), "Ad / Реклама");
    EXPECT_EQ(both(texts.videoTitle), "Video / Видео");
    EXPECT_EQ(both(texts.close), "Shut / Закрой");
    EXPECT_EQ(both(texts.closeWithoutReward), "Shut, no coins / Закрой без монет");
    EXPECT_EQ(both(texts.rewardEarned), "Coins earned / Монеты ваши");
    EXPECT_EQ(both(texts.visitAdvertiser), "Visit / Перейти");
    EXPECT_EQ(both(texts.banner), "Strip / Полоса");
}

struct BadValue
{
    const char* key;  // a dotted path
    nlohmann::json value;
};

void PrintTo(const BadValue& bad, std::ostream* out)
{
    *out << bad.key << " = " << bad.value.dump();
}

class AdSettingsBadValueTest : public testing::TestWithParam<BadValue>
{};

TEST_P(AdSettingsBadValueTest, FailsNamingTheFileAndTheKey)
{
    // A dotted key names nested objects.
    std::string key = GetParam().key;
    std::string pointer = "/" + key;
    std::replace(pointer.begin(), pointer.end(), '.', '/');
    nlohmann::json root = nlohmann::json::object();
    root[nlohmann::json::json_pointer(pointer)] = GetParam().value;

    Result<AdSettings> loaded = FromJson(root);
    ASSERT_FALSE(loaded.Ok());
    EXPECT_NE(loaded.Error().find("ads.json"), std::string::npos) << loaded.Error();
    EXPECT_NE(loaded.Error().find("'" + key + "'"), std::string::npos) << loaded.Error();
}

INSTANTIATE_TEST_SUITE_P(
    Values, AdSettingsBadValueTest,
    testing::Values(BadValue{"fillRate", 1.5}, BadValue{"fillRate", -0.1},
                    BadValue{"fillRate", "all"}, BadValue{"loadDelaySeconds", -1},
                    BadValue{"loadDelaySeconds", 600}, BadValue{"videoLengthSeconds", -2},
                    BadValue{"interstitialCloseDelaySeconds", 31}, BadValue{"appId", 5},
                    BadValue{"units.banner", false}, BadValue{"reward.amount", -1},
                    BadValue{"reward.type", nlohmann::json::array()},
                    BadValue{"advertiserAddress", "file:///etc/passwd"},
                    BadValue{"advertiserAddress", "https://"},
                    BadValue{"advertiserAddress", "https://example.com/a b"},
                    BadValue{"advertiserAddress", "javascript:alert(1)"},
                    BadValue{"overlay.close", ""}, BadValue{"overlay.closeWithoutReward", 0},
                    BadValue{"overlay.banner", ""}, BadValue{"overlay.videoTitle", true},
                    // Both languages, and neither blank.
                    BadValue{"overlay.close", {{"en", "Close"}}},
                    BadValue{"overlay.close", {{"en", "Close"}, {"ru", ""}}}));

// Every key of the shipped file is one the loader reads: a misspelt key would be skipped and
// leave a code default in place, so each one, given a value of no type a setting takes, must
// fail the load.
TEST(AdSettingsTest, TheShippedFileLoadsAndTheLoaderReadsEachOfItsKeys)
{
    Result<AdSettings> shipped = AdSettings::Load(ShippedAds());
    ASSERT_TRUE(shipped.Ok()) << shipped.Error();
    std::ifstream in(ShippedAds());
    nlohmann::json root = nlohmann::json::parse(in);
    nlohmann::json leaves = root.flatten();
    ASSERT_FALSE(leaves.empty());
    for (const auto& [pointer, value] : leaves.items()) {
        nlohmann::json broken = root;
        broken[nlohmann::json::json_pointer(pointer)] = nlohmann::json::array({nullptr});
        EXPECT_FALSE(FromJson(broken).Ok()) << pointer << " is not read";
    }
}

}  // namespace
}  // namespace spinshot
