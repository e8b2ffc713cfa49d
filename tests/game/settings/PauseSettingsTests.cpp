#include "game/settings/PauseSettings.h"

#include "game/settings/GameSettings.h"
#include "tests/game/scenes/ShippedContent.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace spinshot {
namespace {

TEST(PauseSettings, TheShippedFileSetsEveryTextInBothLanguages)
{
    std::filesystem::path path = test::ShippedContent(GameSettings::kFileName);
    Result<GameSettings> loaded = GameSettings::Load(path);
    ASSERT_TRUE(loaded.Ok()) << loaded.Error();
    const PauseSettings& settings = loaded.Value().pause;
    nlohmann::json section = nlohmann::json::parse(std::ifstream(path))["pause"];
    ASSERT_TRUE(section.is_object());
    std::pair<const char*, const LocElement*> texts[] = {{"titleText", &settings.titleText},
                                                         {"hintText", &settings.hintText},
                                                         {"resumeText", &settings.resumeText},
                                                         {"quitText", &settings.quitText}};
    for (auto [key, text] : texts) {
        EXPECT_EQ(text->engText, section[key]["en"].get<std::string>()) << key;
        EXPECT_EQ(text->rusText, section[key]["ru"].get<std::string>()) << key;
    }
    EXPECT_EQ(settings.titleText.engText, "Paused");
    EXPECT_EQ(settings.resumeText.engText, "Resume");
    EXPECT_EQ(settings.quitText.engText, "Quit");
    EXPECT_EQ(section.size(), std::size(texts) + 5) << "every key of the section is read";
}

struct BadValueCase
{
    const char* name;
    nlohmann::json file;
    const char* key;
    const char* expected;  // a piece of what the message says was expected
};

class PauseSettingsBadValue : public testing::TestWithParam<BadValueCase>
{};

// The whole file's reader, so that the focus ring's section and misspelt keys count too.
TEST_P(PauseSettingsBadValue, StopsTheLoadNamingTheKey)
{
    const BadValueCase& c = GetParam();
    ContentFile content = ContentFile::FromJson("game.json", c.file);
    Result<GameSettings> read = GameSettings::Read(content);
    ASSERT_FALSE(read.Ok());
    EXPECT_NE(read.Error().find("game.json"), std::string::npos) << read.Error();
    EXPECT_NE(read.Error().find(std::string("'") + c.key + "'"), std::string::npos) << read.Error();
    EXPECT_NE(read.Error().find(c.expected), std::string::npos) << read.Error();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PauseSettingsBadValue,
    testing::Values(BadValueCase{"TitleInOneLanguage",
                                 {{"pause", {{"titleText", "Paused"}}}},
                                 "pause.titleText",
                                 "a text in both languages"},
                    BadValueCase{"QuitTextAsNumber",
                                 {{"pause", {{"quitText", {{"en", 1}, {"ru", "Выйти"}}}}}},
                                 "pause.quitText.en",
                                 "a text"},
                    BadValueCase{"DimByName",
                                 {{"pause", {{"dimColor", "dark"}}}},
                                 "pause.dimColor",
                                 "a colour"},
                    BadValueCase{"MisspeltKey",
                                 {{"pause", {{"resumeTxt", {{"en", "Go"}, {"ru", "Да"}}}}}},
                                 "pause.resumeTxt",
                                 "expected one of"},
                    BadValueCase{"RingTooThick",
                                 {{"focusRing", {{"thickness", 400}}}},
                                 "focusRing.thickness",
                                 "a number from"},
                    BadValueCase{"RingColourByName",
                                 {{"focusRing", {{"color", "gold"}}}},
                                 "focusRing.color",
                                 "a colour"}),
    [](const testing::TestParamInfo<BadValueCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace spinshot
