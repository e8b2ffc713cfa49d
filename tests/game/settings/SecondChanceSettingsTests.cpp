#include "game/settings/SecondChanceSettings.h"

#include "game/settings/GameSettings.h"
#include "tests/game/scenes/ShippedContent.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace spinshot {
namespace {

Color FromHex(const nlohmann::json& hex)
{
    ContentFile parsed = ContentFile::FromJson("test", {{"c", hex}});
    Color color(0.0f);
    parsed.ReadColor("c", color);
    EXPECT_TRUE(parsed.Ok()) << parsed.Error();
    return color;
}

TEST(SecondChanceSettings, TheShippedFileSetsEveryValueAndTheGameReadsThem)
{
    std::filesystem::path path = test::ShippedContent(GameSettings::kFileName);
    Result<GameSettings> loaded = GameSettings::Load(path);
    ASSERT_TRUE(loaded.Ok()) << loaded.Error();
    const SecondChanceSettings& settings = loaded.Value().secondChance;
    nlohmann::json section = nlohmann::json::parse(std::ifstream(path))["secondChance"];
    ASSERT_TRUE(section.is_object());

    EXPECT_FLOAT_EQ(settings.offerDuration, section["offerDuration"].get<float>());
    std::pair<const char*, const LocElement*> texts[] = {{"titleText", &settings.titleText},
                                                         {"continueText", &settings.continueText},
                                                         {"offerText", &settings.offerText},
                                                         {"noOfferText", &settings.noOfferText},
                                                         {"restartText", &settings.restartText}};
    for (auto [key, text] : texts) {
        EXPECT_EQ(text->engText, section[key]["en"].get<std::string>()) << key;
        EXPECT_EQ(text->rusText, section[key]["ru"].get<std::string>()) << key;
        EXPECT_FALSE(text->engText.empty() || text->rusText.empty()) << key;
    }
    std::pair<const char*, const Color*> colors[] = {{"dimColor", &settings.dimColor},
                                                     {"cardColor", &settings.cardColor},
                                                     {"textColor", &settings.textColor},
                                                     {"ringColor", &settings.ringColor},
                                                     {"ringTrackColor", &settings.ringTrackColor},
                                                     {"continueColor", &settings.continueColor},
                                                     {"restartColor", &settings.restartColor}};
    for (auto [key, color] : colors)
        EXPECT_EQ(*color, FromHex(section[key])) << key;
    EXPECT_EQ(section.size(), std::size(texts) + std::size(colors) + 1)
        << "every key of the section is read";
}

TEST(SecondChanceSettings, AFileWithoutTheSectionKeepsTheDefaults)
{
    ContentFile content = ContentFile::FromJson("game.json", nlohmann::json::object());
    SecondChanceSettings settings;
    SecondChanceSettings::Read(content, settings);
    EXPECT_TRUE(content.Ok());
    EXPECT_FLOAT_EQ(settings.offerDuration, 1.5f);
    EXPECT_EQ(settings.continueText.engText, "Continue");
    EXPECT_EQ(settings.continueText.rusText, "Продолжить");
}

struct BadValueCase
{
    const char* name;
    nlohmann::json section;
    const char* key;
    const char* expected;  // a piece of what the message says was expected
};

class SecondChanceSettingsBadValue : public testing::TestWithParam<BadValueCase>
{};

TEST_P(SecondChanceSettingsBadValue, StopsTheLoadNamingTheKey)
{
    const BadValueCase& c = GetParam();
    ContentFile content = ContentFile::FromJson("game.json", {{"secondChance", c.section}});
    SecondChanceSettings settings;
    SecondChanceSettings::Read(content, settings);
    ASSERT_FALSE(content.Ok());
    EXPECT_NE(content.Error().find("game.json"), std::string::npos) << content.Error();
    EXPECT_NE(content.Error().find(std::string("'") + c.key + "'"), std::string::npos)
        << content.Error();
    EXPECT_NE(content.Error().find(c.expected), std::string::npos) << content.Error();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SecondChanceSettingsBadValue,
    testing::Values(BadValueCase{"NoTimeToAnswer",
                                 {{"offerDuration", 0.0}},
                                 "secondChance.offerDuration",
                                 "a number from"},
                    BadValueCase{"DurationAsText",
                                 {{"offerDuration", "short"}},
                                 "secondChance.offerDuration",
                                 "a number"},
                    BadValueCase{"TextInOneLanguage",
                                 {{"continueText", "Continue"}},
                                 "secondChance.continueText",
                                 "a text in both languages"},
                    BadValueCase{"TextAsNumber",
                                 {{"restartText", {{"en", 3}, {"ru", "Заново"}}}},
                                 "secondChance.restartText.en",
                                 "a text"},
                    BadValueCase{"RingColourByName",
                                 {{"ringColor", "gold"}},
                                 "secondChance.ringColor",
                                 "a colour"}),
    [](const testing::TestParamInfo<BadValueCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace spinshot
