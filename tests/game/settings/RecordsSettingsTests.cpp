// The records', the daily gift's and the next skin's settings: the shipped file's values reach
// the game in both languages, every plural in all its forms; a file without the sections keeps
// the defaults; a bad value stops the load naming the file and the key.
#include "game/settings/RecordsSettings.h"

#include "game/settings/DailyGiftSettings.h"
#include "game/settings/GameSettings.h"
#include "game/settings/NextSkinSettings.h"
#include "tests/game/scenes/ShippedContent.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <string>

namespace spinshot {
namespace {

nlohmann::json ShippedSection(const char* name)
{
    return nlohmann::json::parse(
        std::ifstream(test::ShippedContent(GameSettings::kFileName)))[name];
}

TEST(RecordsSettings, TheShippedFileSetsEveryTextInBothLanguages)
{
    Result<GameSettings> loaded = GameSettings::Load(test::ShippedContent(GameSettings::kFileName));
    ASSERT_TRUE(loaded.Ok()) << loaded.Error();
    const RecordsSettings& records = loaded.Value().records;
    nlohmann::json section = ShippedSection("records");
    std::pair<const char*, const PluralText*> plurals[] = {
        {"levelsCompleted", &records.levelsCompleted},
        {"shots", &records.shots},
        {"hits", &records.hits},
        {"bestStreak", &records.bestStreak},
        {"cleanStages", &records.cleanStages},
        {"playSeconds", &records.playSeconds},
        {"playMinutes", &records.playMinutes},
        {"playHours", &records.playHours}};
    for (auto [key, plural] : plurals) {
        SCOPED_TRACE(key);
        for (std::size_t i = 0; i < plural->rusForms.size(); ++i) {
            EXPECT_EQ(plural->rusForms[i], section[key]["ru"][i].get<std::string>());
            EXPECT_FALSE(plural->rusForms[i].empty());
        }
        for (std::size_t i = 0; i < plural->engForms.size(); ++i) {
            EXPECT_EQ(plural->engForms[i], section[key]["en"][i].get<std::string>());
            EXPECT_FALSE(plural->engForms[i].empty());
        }
    }
    EXPECT_EQ(records.title.rusText, section["title"]["ru"].get<std::string>());
    EXPECT_EQ(records.accuracyValue.engText, section["accuracyValue"]["en"].get<std::string>());

    const DailyGiftSettings& gift = loaded.Value().dailyGift;
    EXPECT_EQ(gift.coins, ShippedSection("dailyGift")["coins"].get<int>());
    EXPECT_GT(gift.coins, 0);
    const NextSkinSettings& next = loaded.Value().nextSkin;
    EXPECT_EQ(next.readyText.engText, "New skin!");
    EXPECT_FALSE(next.readyText.rusText.empty());
}

TEST(RecordsSettings, AFileWithoutTheSectionsKeepsTheDefaults)
{
    ContentFile content = ContentFile::FromJson("game.json", nlohmann::json::object());
    RecordsSettings records;
    RecordsSettings::Read(content, records);
    DailyGiftSettings gift;
    DailyGiftSettings::Read(content, gift);
    NextSkinSettings next;
    NextSkinSettings::Read(content, next);
    EXPECT_TRUE(content.Ok()) << content.Error();
    EXPECT_EQ(records.hits.rusForms[PluralText::Few], "попадания");
    EXPECT_EQ(gift.coins, 25);
    EXPECT_EQ(next.readyText.engText, "New skin!");
}

struct BadValueCase
{
    const char* name;
    nlohmann::json file;
    const char* key;
    const char* expected;  // a piece of what the message says was expected
};

void PrintTo(const BadValueCase& c, std::ostream* out)
{
    *out << c.name;
}

class RecordsSettingsBadValue : public testing::TestWithParam<BadValueCase>
{};

TEST_P(RecordsSettingsBadValue, StopsTheLoadNamingTheKey)
{
    const BadValueCase& c = GetParam();
    ContentFile content = ContentFile::FromJson("game.json", c.file);
    RecordsSettings records;
    RecordsSettings::Read(content, records);
    DailyGiftSettings gift;
    DailyGiftSettings::Read(content, gift);
    NextSkinSettings next;
    NextSkinSettings::Read(content, next);
    ASSERT_FALSE(content.Ok());
    EXPECT_NE(content.Error().find("game.json"), std::string::npos) << content.Error();
    EXPECT_NE(content.Error().find(std::string("'") + c.key + "'"), std::string::npos)
        << content.Error();
    EXPECT_NE(content.Error().find(c.expected), std::string::npos) << content.Error();
}

using json = nlohmann::json;

INSTANTIATE_TEST_SUITE_P(
    Cases, RecordsSettingsBadValue,
    testing::Values(
        BadValueCase{"RussianWithTwoForms",
                     {{"records", {{"hits", {{"en", {"hit", "hits"}}, {"ru", {"a", "b"}}}}}}},
                     "records.hits",
                     "one, few, many"},
        BadValueCase{"OneWordForAllCounts",
                     {{"records", {{"shots", "shots"}}}},
                     "records.shots",
                     "the words in every form"},
        BadValueCase{"AFormAsANumber",
                     {{"records", {{"bestStreak", {{"en", {"x", 2}}, {"ru", {"a", "b", "c"}}}}}}},
                     "records.bestStreak.en.1",
                     "a text"},
        BadValueCase{"AccuracyWithoutItsNumber",
                     {{"records", {{"accuracyValue", {{"en", "per cent"}, {"ru", "{0}%"}}}}}},
                     "records.accuracyValue.en",
                     "{0}"},
        BadValueCase{"AGiftOfNothing",
                     {{"dailyGift", {{"coins", 0}}}},
                     "dailyGift.coins",
                     "a whole number from 1"},
        BadValueCase{"AChestThatNeverOpens",
                     {{"dailyGift", {{"openSeconds", 60.0}}}},
                     "dailyGift.openSeconds",
                     "a number from"},
        BadValueCase{"ABarWithoutThePrice",
                     {{"nextSkin", {{"progressText", {{"en", "{0} coins"}, {"ru", "{0} / {1}"}}}}}},
                     "nextSkin.progressText.en",
                     "{1}"},
        BadValueCase{"AFillColourByName",
                     {{"nextSkin", {{"fillColor", "gold"}}}},
                     "nextSkin.fillColor",
                     "a colour"}),
    [](const testing::TestParamInfo<BadValueCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace spinshot
