#include "game/settings/TextTable.h"
#include "tests/game/scenes/ShippedContent.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace spinshot {

namespace {

TEST(TextTable, ShippedFileHasTheShopsKeysInBothLanguages)
{
    Result<TextTable> loaded = TextTable::Load(test::ShippedContent(TextTable::kFileName));
    ASSERT_TRUE(loaded.Ok()) << loaded.Error();
    for (const char* key : {"Buy", "Select"}) {
        const LocElement& entry = loaded.Value().Entry(key);
        EXPECT_EQ(entry.key, key);
        EXPECT_FALSE(entry.rusText.empty()) << key;
        EXPECT_FALSE(entry.engText.empty()) << key;
    }
}

TEST(TextTable, AKeyMissingFromTheFileGivesEmptyTexts)
{
    ContentFile content = ContentFile::FromJson(
        "texts.json", nlohmann::json::parse(R"({"texts": [{"key": "A", "ru": "А", "en": "A"}]})"));
    Result<TextTable> table = TextTable::Read(content);
    ASSERT_TRUE(table.Ok()) << table.Error();
    EXPECT_EQ(table.Value().Entry("B").engText, "");
    EXPECT_EQ(table.Value().Entry("A").rusText, "А");
}

struct BadTexts
{
    const char* json;
    const char* error;  // the file and the key the message must name
};

class TextTableBadFile : public testing::TestWithParam<BadTexts>
{};

TEST_P(TextTableBadFile, StopsTheLoadNamingFileAndKey)
{
    ContentFile content =
        ContentFile::FromJson("texts.json", nlohmann::json::parse(GetParam().json));
    Result<TextTable> table = TextTable::Read(content);
    ASSERT_FALSE(table.Ok());
    EXPECT_NE(table.Error().find(GetParam().error), std::string::npos) << table.Error();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextTableBadFile,
    testing::Values(
        BadTexts{R"({})", "texts.json: key 'texts'"},
        BadTexts{R"({"texts": []})", "texts.json: key 'texts'"},
        BadTexts{R"({"texts": [{"key": "A", "en": "A"}]})", "key 'texts.0.ru'"},
        BadTexts{R"({"texts": [{"key": "A", "ru": 3, "en": "A"}]})", "key 'texts.0.ru'"},
        BadTexts{R"({"texts": [{"key": "", "ru": "А", "en": "A"}]})", "key 'texts.0.key'"},
        BadTexts{R"({"texts": [{"key": "A", "ru": "А", "en": "A"},
                                           {"key": "A", "ru": "Б", "en": "B"}]})",
                 "key 'texts.1.key'"}));

struct LabelCase
{
    const char* json;
    bool ok;
    const char* english;  // what the label shows in English afterwards
};

class TextTableReadText : public testing::TestWithParam<LabelCase>
{};

// A settings file gives a label both its texts or neither: a half-filled one stops the load.
TEST_P(TextTableReadText, ALabelNeedsBothLanguages)
{
    ContentFile content =
        ContentFile::FromJson("game.json", nlohmann::json::parse(GetParam().json));
    LocElement label{"", "Старый", "Old"};
    TextTable::ReadText(content, "hud.title", label);
    EXPECT_EQ(content.Ok(), GetParam().ok) << content.Error();
    if (!GetParam().ok) {
        EXPECT_NE(content.Error().find("game.json: key 'hud.title"), std::string::npos)
            << content.Error();
    }
    EXPECT_EQ(label.engText, GetParam().english);
    EXPECT_EQ(label.rusText, std::string(GetParam().english) == "New" ? "Новый" : "Старый");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextTableReadText,
    testing::Values(LabelCase{R"({"hud": {"title": {"en": "New", "ru": "Новый"}}})", true, "New"},
                    LabelCase{R"({"hud": {}})", true, "Old"},
                    LabelCase{R"({"hud": {"title": "New"}})", false, "Old"},
                    LabelCase{R"({"hud": {"title": {"en": "New"}}})", false, "Old"},
                    LabelCase{R"({"hud": {"title": {"en": "New", "ru": 7}}})", false, "Old"}));

}  // namespace

}  // namespace spinshot
