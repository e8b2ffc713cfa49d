#include "game/settings/ShopSettings.h"

#include "engine/core/ContentFile.h"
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

ShopSettings Read(const nlohmann::json& section, ContentFile& content,
                  const TankSettings& tank = {})
{
    content = ContentFile::FromJson("game.json", {{"shop", section}});
    ShopSettings settings;
    ShopSettings::Read(content, tank, settings);
    return settings;
}

TEST(ShopSettings, TheShippedFileListsOneModelPriceAndPicturePerSkin)
{
    std::filesystem::path path = test::ShippedContent(GameSettings::kFileName);
    Result<GameSettings> loaded = GameSettings::Load(path);
    ASSERT_TRUE(loaded.Ok()) << loaded.Error();
    const ShopSettings& shop = loaded.Value().shop;
    nlohmann::json section = nlohmann::json::parse(std::ifstream(path))["shop"];
    ASSERT_TRUE(section.is_object());

    ASSERT_EQ(shop.models.size(), section["models"].size());
    EXPECT_EQ(shop.prices, section["prices"].get<std::vector<int>>());
    ASSERT_EQ(shop.pictures.size(), section["pictures"].size());
    for (std::size_t i = 0; i < shop.models.size(); ++i) {
        SCOPED_TRACE(i);
        const nlohmann::json& model = section["models"][i];
        EXPECT_EQ(kTankShapeNames[static_cast<std::size_t>(shop.models[i].shape)],
                  model["shape"].get<std::string>());
        if (model.contains("hullColor")) {
            EXPECT_EQ(shop.models[i].hullColor, FromHex(model["hullColor"]));
        }
        EXPECT_EQ(shop.pictures[i], FromHex(section["pictures"][i]));
    }
    EXPECT_EQ(shop.prices.front(), 0) << "the first skin is every player's";
    EXPECT_FLOAT_EQ(shop.turnSpeed, section["turnSpeed"].get<float>());
    EXPECT_EQ(shop.stageColor, FromHex(section["stageColor"]));
    EXPECT_EQ(shop.buttonColor, FromHex(section["buttonColor"]));
    EXPECT_EQ(shop.ownedMarkColor, FromHex(section["ownedMarkColor"]));
    EXPECT_EQ(shop.equippedColor, FromHex(section["equippedColor"]));
    EXPECT_NE(shop.ownedMarkColor, shop.equippedColor) << "owned and worn read apart";
    const nlohmann::json& celebration = section["celebration"];
    ASSERT_EQ(shop.celebration.colors.size(), celebration["colors"].size());
    EXPECT_EQ(shop.celebration.colors.back(), FromHex(celebration["colors"].back()));
    EXPECT_EQ(shop.celebration.sparks, celebration["sparks"].get<int>());
    EXPECT_FLOAT_EQ(shop.celebration.seconds, celebration["seconds"].get<float>());
    EXPECT_FLOAT_EQ(shop.celebration.popScale, celebration["popScale"].get<float>());
}

TEST(ShopSettings, TheCodeDefaultsAgreeInLength)
{
    ShopSettings defaults;
    EXPECT_GE(defaults.models.size(), 8u);
    EXPECT_EQ(defaults.prices.size(), defaults.models.size());
    EXPECT_EQ(defaults.pictures.size(), defaults.models.size());
}

TEST(ShopSettings, ASkinWithoutItsOwnColoursWearsTheTankSections)
{
    TankSettings tank;
    tank.hullColor = {0.1f, 0.2f, 0.3f, 1.0f};
    tank.trackColor = {0.4f, 0.5f, 0.6f, 1.0f};
    ContentFile content = ContentFile::FromJson("game.json", nlohmann::json::object());
    ShopSettings shop =
        Read({{"models",
               {{{"shape", "classic"}},
                {{"shape", "twin"}, {"hullColor", "#FF0000"}, {"detailColor", "#00FF00"}}}},
              {"prices", {0, 10}},
              {"pictures", {"#FFFFFF", "#000000"}}},
             content, tank);
    ASSERT_TRUE(content.Ok()) << content.Error();
    ASSERT_EQ(shop.models.size(), 2u);
    EXPECT_EQ(shop.models[0].shape, TankShape::Classic);
    EXPECT_EQ(shop.models[0].hullColor, tank.hullColor);
    EXPECT_EQ(shop.models[0].trackColor, tank.trackColor);
    EXPECT_EQ(shop.models[1].shape, TankShape::Twin);
    EXPECT_EQ(shop.models[1].hullColor, Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(shop.models[1].trackColor, tank.trackColor);
    EXPECT_EQ(shop.models[1].detailColor, Color(0.0f, 1.0f, 0.0f, 1.0f));
}

struct BadShopCase
{
    const char* name;
    nlohmann::json section;
    const char* key;
    const char* expected;  // a piece of what the message says was expected
};

void PrintTo(const BadShopCase& c, std::ostream* out)
{
    *out << c.name;
}

class ShopSettingsBadValue : public testing::TestWithParam<BadShopCase>
{};

TEST_P(ShopSettingsBadValue, StopsTheLoadNamingTheFileAndTheKey)
{
    const BadShopCase& c = GetParam();
    ContentFile content = ContentFile::FromJson("game.json", nlohmann::json::object());
    Read(c.section, content);
    ASSERT_FALSE(content.Ok());
    EXPECT_NE(content.Error().find("game.json"), std::string::npos) << content.Error();
    EXPECT_NE(content.Error().find(std::string("'") + c.key + "'"), std::string::npos)
        << content.Error();
    EXPECT_NE(content.Error().find(c.expected), std::string::npos) << content.Error();
}

// Two skins, with a price and a picture each, except where a case says otherwise.
const nlohmann::json kTwoModels = {{{"shape", "classic"}}, {{"shape", "scout"}}};

INSTANTIATE_TEST_SUITE_P(
    Cases, ShopSettingsBadValue,
    testing::Values(
        BadShopCase{"APriceShort",
                    {{"models", kTwoModels}, {"prices", {0}}, {"pictures", {"#FFFFFF", "#FFFFFF"}}},
                    "shop.prices",
                    "one price per skin of shop.models (2), but it lists 1"},
        BadShopCase{"APictureTooMany",
                    {{"models", kTwoModels},
                     {"prices", {0, 5}},
                     {"pictures", {"#FFFFFF", "#FFFFFF", "#FFFFFF"}}},
                    "shop.pictures",
                    "one picture backdrop per skin of shop.models (2), but it lists 3"},
        // The code's lists hold nine skins: a file that lists two models must list the rest.
        BadShopCase{"ModelsWithoutTheirPrices",
                    {{"models", kTwoModels}},
                    "shop.prices",
                    "one price per skin of shop.models (2)"},
        BadShopCase{"PricesWithoutTheirModels",
                    {{"prices", {0, 5}}},
                    "shop.prices",
                    "one price per skin of shop.models (9), but it lists 2"},
        BadShopCase{
            "ANegativePrice",
            {{"models", kTwoModels}, {"prices", {0, -5}}, {"pictures", {"#FFF000", "#FFF000"}}},
            "shop.prices",
            "a list of whole numbers from 0"},
        BadShopCase{
            "NoSkins", {{"models", nlohmann::json::array()}}, "shop.models", "at least one skin"},
        BadShopCase{
            "AnUnknownShape",
            {{"models", {{{"shape", "hover"}}}}, {"prices", {0}}, {"pictures", {"#FFFFFF"}}},
            "shop.models.0.shape",
            "one of classic, scout"},
        BadShopCase{"APictureByName",
                    {{"models", kTwoModels}, {"prices", {0, 5}}, {"pictures", {"#FFFFFF", "blue"}}},
                    "shop.pictures.1",
                    "a colour"},
        BadShopCase{
            "AWornMarkByName", {{"equippedColor", "green"}}, "shop.equippedColor", "a colour"},
        BadShopCase{"ACelebrationWithoutColours",
                    {{"celebration", {{"colors", nlohmann::json::array()}}}},
                    "shop.celebration.colors",
                    "at least one colour"},
        BadShopCase{"TooManySparks",
                    {{"celebration", {{"sparks", 5000}}}},
                    "shop.celebration.sparks",
                    "200"},
        BadShopCase{"APopThatShrinks",
                    {{"celebration", {{"popScale", 0.5}}}},
                    "shop.celebration.popScale",
                    "1"}),
    [](const testing::TestParamInfo<BadShopCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace spinshot
