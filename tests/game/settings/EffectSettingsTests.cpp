#include "game/settings/EffectSettings.h"

#include "engine/core/ContentFile.h"
#include "game/settings/GameSettings.h"
#include "tests/game/scenes/ShippedContent.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace spinshot {
namespace {

Color ColorOf(const nlohmann::json& value)
{
    ContentFile parsed = ContentFile::FromJson("test", {{"c", value}});
    Color color(0.0f);
    parsed.ReadColor("c", color);
    EXPECT_TRUE(parsed.Ok()) << parsed.Error();
    return color;
}

void ExpectLook(const HitFlash::Look& look, const nlohmann::json& section, const char* name)
{
    EXPECT_EQ(look.color, ColorOf(section["flashColor"])) << name;
    EXPECT_FLOAT_EQ(look.flashSeconds, section["flashSeconds"].get<float>()) << name;
    EXPECT_FLOAT_EQ(look.popScale, section["popScale"].get<float>()) << name;
    EXPECT_FLOAT_EQ(look.popSeconds, section["popSeconds"].get<float>()) << name;
}

TEST(EffectSettings, TheShippedFileSetsTheEffectsAndTheGameReadsThem)
{
    std::filesystem::path path = test::ShippedContent(GameSettings::kFileName);
    Result<GameSettings> loaded = GameSettings::Load(path);
    ASSERT_TRUE(loaded.Ok()) << loaded.Error();
    const EffectSettings& settings = loaded.Value().effects;
    nlohmann::json file = nlohmann::json::parse(std::ifstream(path));
    const nlohmann::json& section = file["effects"];
    ASSERT_TRUE(section.is_object());

    ExpectLook(settings.hit, section["hit"], "hit");
    ExpectLook(settings.fail, section["fail"], "fail");
    ExpectLook(settings.tier, section["tier"], "tier");
    EXPECT_EQ(settings.hitBurstCount, section["hit"]["burstCount"].get<int>());
    EXPECT_EQ(settings.tierBurstCount, section["tier"]["burstCount"].get<int>());
    EXPECT_EQ(settings.stageBurstCount, section["stage"]["burstCount"].get<int>());
    EXPECT_FLOAT_EQ(settings.failShake.amplitude, section["fail"]["shake"].get<float>());
    EXPECT_FLOAT_EQ(settings.stageShake.seconds, section["stage"]["shakeSeconds"].get<float>());
    EXPECT_LT(settings.tierShake.amplitude, settings.stageShake.amplitude)
        << "a stage shakes harder than a tier";
    EXPECT_LT(settings.tierBurstCount, settings.stageBurstCount);
    const nlohmann::json& shot = section["shot"];
    EXPECT_EQ(settings.shot.muzzleColor, ColorOf(shot["muzzleColor"]));
    EXPECT_FLOAT_EQ(settings.shot.recoilDistance, shot["recoilDistance"].get<float>());
    EXPECT_FLOAT_EQ(settings.shot.trailPerSecond, shot["trailPerSecond"].get<float>());
    const nlohmann::json& celebration = section["celebration"];
    ASSERT_EQ(settings.celebration.colors.size(), celebration["colors"].size());
    for (std::size_t i = 0; i < settings.celebration.colors.size(); ++i)
        EXPECT_EQ(settings.celebration.colors[i], ColorOf(celebration["colors"][i])) << i;
    EXPECT_EQ(settings.celebration.pieceCount, celebration["pieceCount"].get<int>());
    EXPECT_FLOAT_EQ(settings.celebration.coinCountSeconds,
                    celebration["coinCountSeconds"].get<float>());
    // The offer's countdown is long enough to see what failed and to decide.
    EXPECT_FLOAT_EQ(loaded.Value().secondChance.offerDuration, 3.0f);
}

TEST(EffectSettings, AFileWithoutTheSectionKeepsTheDefaults)
{
    ContentFile content = ContentFile::FromJson("game.json", nlohmann::json::object());
    EffectSettings settings;
    EffectSettings::Read(content, settings);
    EXPECT_TRUE(content.Ok());
    EXPECT_EQ(settings.hit.color, EffectSettings().hit.color);
    EXPECT_FALSE(settings.celebration.colors.empty());
}

struct BadValueCase
{
    const char* name;
    nlohmann::json section;
    const char* key;
    const char* expected;  // a piece of what the message says was expected
};

class EffectSettingsBadValue : public testing::TestWithParam<BadValueCase>
{};

TEST_P(EffectSettingsBadValue, StopsTheLoadNamingTheKey)
{
    const BadValueCase& c = GetParam();
    ContentFile content = ContentFile::FromJson("game.json", {{"effects", c.section}});
    EffectSettings settings;
    EffectSettings::Read(content, settings);
    ASSERT_FALSE(content.Ok());
    EXPECT_NE(content.Error().find(std::string("'") + c.key + "'"), std::string::npos)
        << content.Error();
    EXPECT_NE(content.Error().find(c.expected), std::string::npos) << content.Error();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EffectSettingsBadValue,
    testing::Values(BadValueCase{"PopThatSwallowsTheScreen",
                                 {{"hit", {{"popScale", 30.0}}}},
                                 "effects.hit.popScale",
                                 "a number from"},
                    BadValueCase{"FlashColourByName",
                                 {{"fail", {{"flashColor", "red"}}}},
                                 "effects.fail.flashColor",
                                 "a colour"},
                    BadValueCase{"NegativeShake",
                                 {{"stage", {{"shake", -0.1}}}},
                                 "effects.stage.shake",
                                 "a number from"},
                    BadValueCase{"BurstAsText",
                                 {{"tier", {{"burstCount", "many"}}}},
                                 "effects.tier.burstCount",
                                 "a whole number"},
                    BadValueCase{"NoConfettiColours",
                                 {{"celebration", {{"colors", nlohmann::json::array()}}}},
                                 "effects.celebration.colors",
                                 "at least one colour"},
                    BadValueCase{"ConfettiColourNotAColour",
                                 {{"celebration", {{"colors", {"#FFFFFF", 7}}}}},
                                 "effects.celebration.colors.1",
                                 "a colour"}),
    [](const testing::TestParamInfo<BadValueCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace spinshot
