// Every colour theme keeps the three looks a shot's outcome hangs on (unpainted segment,
// painted segment, wall) clearly apart, for normal eyes and under simulated protanopia,
// deuteranopia and tritanopia (Machado, Oliveira and Fernandes 2009, full severity), measured
// in CIEDE2000. The colour science itself is checked first against published figures.
#include "game/settings/GameSettings.h"

#include "tests/common/ColorVision.h"
#include "tests/game/scenes/ShippedContent.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace spinshot {
namespace {

using test::ColorVision;
using test::Vision;

// Colours this far apart are told apart at a glance, with room for the shading of a turning
// tower's faces; about five times what a trained eye notices side by side.
constexpr double kClearDifference = 20.0;

constexpr std::array<std::pair<Vision, const char*>, 4> kVisions{{
    {Vision::Normal, "normal vision"},
    {Vision::Protanopia, "protanopia"},
    {Vision::Deuteranopia, "deuteranopia"},
    {Vision::Tritanopia, "tritanopia"},
}};

Color Hex(unsigned rgb)
{
    return {static_cast<float>((rgb >> 16u) & 0xFFu) / 255.0f,
            static_cast<float>((rgb >> 8u) & 0xFFu) / 255.0f,
            static_cast<float>(rgb & 0xFFu) / 255.0f, 1.0f};
}

// Sharma, Wu and Dalal (2005), table 1: all 34 pairs of L*a*b* values and their CIEDE2000.
struct SharmaPair
{
    double lab1[3];
    double lab2[3];
    double difference;
};

constexpr SharmaPair kSharmaPairs[] = {
    {{50.0, 2.6772, -79.7751}, {50.0, 0.0, -82.7485}, 2.0425},
    {{50.0, 3.1571, -77.2803}, {50.0, 0.0, -82.7485}, 2.8615},
    {{50.0, 2.8361, -74.0200}, {50.0, 0.0, -82.7485}, 3.4412},
    {{50.0, -1.3802, -84.2814}, {50.0, 0.0, -82.7485}, 1.0000},
    {{50.0, -1.1848, -84.8006}, {50.0, 0.0, -82.7485}, 1.0000},
    {{50.0, -0.9009, -85.5211}, {50.0, 0.0, -82.7485}, 1.0000},
    {{50.0, 0.0, 0.0}, {50.0, -1.0, 2.0}, 2.3669},
    {{50.0, -1.0, 2.0}, {50.0, 0.0, 0.0}, 2.3669},
    {{50.0, 2.49, -0.001}, {50.0, -2.49, 0.0009}, 7.1792},
    {{50.0, 2.49, -0.001}, {50.0, -2.49, 0.0010}, 7.1792},
    {{50.0, 2.49, -0.001}, {50.0, -2.49, 0.0011}, 7.2195},
    {{50.0, 2.49, -0.001}, {50.0, -2.49, 0.0012}, 7.2195},
    {{50.0, -0.001, 2.49}, {50.0, 0.0009, -2.49}, 4.8045},
    {{50.0, -0.001, 2.49}, {50.0, 0.0010, -2.49}, 4.8045},
    {{50.0, -0.001, 2.49}, {50.0, 0.0011, -2.49}, 4.7461},
    {{50.0, 2.5, 0.0}, {50.0, 0.0, -2.5}, 4.3065},
    {{50.0, 2.5, 0.0}, {73.0, 25.0, -18.0}, 27.1492},
    {{50.0, 2.5, 0.0}, {61.0, -5.0, 29.0}, 22.8977},
    {{50.0, 2.5, 0.0}, {56.0, -27.0, -3.0}, 31.9030},
    {{50.0, 2.5, 0.0}, {58.0, 24.0, 15.0}, 19.4535},
    {{50.0, 2.5, 0.0}, {50.0, 3.1736, 0.5854}, 1.0000},
    {{50.0, 2.5, 0.0}, {50.0, 3.2972, 0.0}, 1.0000},
    {{50.0, 2.5, 0.0}, {50.0, 1.8634, 0.5757}, 1.0000},
    {{50.0, 2.5, 0.0}, {50.0, 3.2592, 0.3350}, 1.0000},
    {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
    {{63.0109, -31.0961, -5.8663}, {62.8187, -29.7946, -4.0864}, 1.2630},
    {{61.2901, 3.7196, -5.3901}, {61.4292, 2.2480, -4.9620}, 1.8731},
    {{35.0831, -44.1164, 3.7933}, {35.0232, -40.0716, 1.5901}, 1.8645},
    {{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
    {{36.4612, 47.8580, 18.3852}, {36.2715, 50.5065, 21.2231}, 1.4146},
    {{90.8027, -2.0831, 1.4410}, {91.1528, -1.6435, 0.0447}, 1.4441},
    {{90.9257, -0.5406, -0.9208}, {88.6381, -0.8985, -0.7239}, 1.5381},
    {{6.7747, -0.2908, -2.4247}, {5.8714, -0.0985, -2.2286}, 0.6377},
    {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
};

TEST(ColorVision, Ciede2000MatchesThePublishedPairs)
{
    for (std::size_t i = 0; i < std::size(kSharmaPairs); ++i) {
        const SharmaPair& pair = kSharmaPairs[i];
        glm::dvec3 a(pair.lab1[0], pair.lab1[1], pair.lab1[2]);
        glm::dvec3 b(pair.lab2[0], pair.lab2[1], pair.lab2[2]);
        EXPECT_NEAR(ColorVision::Ciede2000(a, b), pair.difference, 1e-4) << "pair " << i + 1;
        EXPECT_NEAR(ColorVision::Ciede2000(b, a), pair.difference, 1e-4) << "pair " << i + 1;
    }
}

TEST(ColorVision, LabOfTheSrgbPrimariesAndWhite)
{
    struct Case
    {
        unsigned rgb;
        glm::dvec3 lab;
    };
    for (const Case& c :
         {Case{0xFF0000, {53.2408, 80.0925, 67.2032}}, Case{0x00FF00, {87.7347, -86.1827, 83.1793}},
          Case{0x0000FF, {32.2970, 79.1875, -107.8602}}, Case{0xFFFFFF, {100.0, 0.0, 0.0}},
          Case{0x000000, {0.0, 0.0, 0.0}}}) {
        glm::dvec3 lab = ColorVision::Lab(Hex(c.rgb));
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(lab[k], c.lab[k], 2e-3) << fmt::format("#{:06X} channel {}", c.rgb, k);
    }
}

// Each simulation leaves greys alone and merges the colours its own kind of eye confuses (two
// colours on one of its confusion lines in linear RGB) while the others, and normal eyes, still
// tell them apart. Machado's tritanopia is not a full projection, so its pair only comes close.
TEST(ColorVision, EachSimulationMergesItsOwnConfusionPairOnly)
{
    for (auto [vision, name] : kVisions)
        for (unsigned grey : {0x000000u, 0x808080u, 0xFFFFFFu}) {
            Color seen = ColorVision::Simulate(Hex(grey), vision);
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(seen[k], Hex(grey)[k], 1e-4f) << fmt::format("{} #{:06X}", name, grey);
        }

    struct Case
    {
        Vision vision;
        unsigned a;
        unsigned b;
        double merged;  // the difference stays below this for the vision that confuses them
    };
    const Case cases[] = {{Vision::Protanopia, 0x5080A0, 0xFE529F, 1.0},
                          {Vision::Deuteranopia, 0x60A080, 0xF71B87, 1.0},
                          {Vision::Tritanopia, 0x60A080, 0x6698A0, 4.0}};
    for (const Case& c : cases)
        for (auto [vision, name] : kVisions) {
            double difference = ColorVision::Difference(Hex(c.a), Hex(c.b), vision);
            std::string pair = fmt::format("#{:06X} and #{:06X} in {}", c.a, c.b, name);
            if (vision == c.vision)
                EXPECT_LT(difference, c.merged) << pair;
            else
                EXPECT_GT(difference, 12.0) << pair;
        }
}

struct ThemeCase
{
    std::string name;
    ChangeColor::ColorKit theme;
    Color unpainted;
    std::string loadError;  // the shipped file would not load: the case fails with it
};

void PrintTo(const ThemeCase& c, std::ostream* out)
{
    *out << c.name;
}

std::vector<ThemeCase> EveryTheme()
{
    std::vector<ThemeCase> cases;
    Result<GameSettings> shipped =
        GameSettings::Load(test::ShippedContent(GameSettings::kFileName));
    if (shipped.Ok())
        for (std::size_t i = 0; i < shipped.Value().themes.size(); ++i)
            cases.push_back({fmt::format("Shipped{}", i), shipped.Value().themes[i],
                             shipped.Value().unpaintedColor, ""});
    else
        cases.push_back({"Shipped", {}, Color(1.0f), shipped.Error()});
    // A game without themes in its file plays the code's own.
    GameSettings defaults;
    for (std::size_t i = 0; i < defaults.themes.size(); ++i)
        cases.push_back(
            {fmt::format("Default{}", i), defaults.themes[i], defaults.unpaintedColor, ""});
    return cases;
}

class ThemeContrast : public testing::TestWithParam<ThemeCase>
{};

TEST_P(ThemeContrast, UnpaintedPaintedAndWallDifferClearlyInEveryVision)
{
    const ThemeCase& c = GetParam();
    ASSERT_TRUE(c.loadError.empty()) << c.loadError;
    const std::pair<const char*, Color> looks[] = {
        {"unpainted", c.unpainted}, {"painted", c.theme.sigment}, {"wall", c.theme.wall}};
    for (auto [vision, name] : kVisions)
        for (std::size_t i = 0; i < std::size(looks); ++i)
            for (std::size_t j = i + 1; j < std::size(looks); ++j) {
                double difference =
                    ColorVision::Difference(looks[i].second, looks[j].second, vision);
                EXPECT_GE(difference, kClearDifference)
                    << looks[i].first << " and " << looks[j].first << " in " << name;
            }
}

INSTANTIATE_TEST_SUITE_P(EveryTheme, ThemeContrast, testing::ValuesIn(EveryTheme()),
                         [](const testing::TestParamInfo<ThemeCase>& info) {
                             return info.param.name;
                         });

}  // namespace
}  // namespace spinshot
