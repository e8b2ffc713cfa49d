#include "game/settings/GameSettings.h"

#include "tests/game/scenes/ShippedContent.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace spinshot {
namespace {

// One settings file in a folder of its own, removed with the fixture.
class SettingsFile
{
public:
    explicit SettingsFile(const std::string& text)
        : folder(
              std::filesystem::temp_directory_path() /
              ("spinshot-settings-" + std::to_string(::getpid()) + "-" + std::to_string(counter++)))
    {
        std::filesystem::create_directories(folder);
        std::ofstream(Path()) << text;
    }
    ~SettingsFile() { std::filesystem::remove_all(folder); }
    SettingsFile(const SettingsFile&) = delete;
    SettingsFile& operator=(const SettingsFile&) = delete;

    std::filesystem::path Path() const { return folder / GameSettings::kFileName; }

private:
    static inline int counter = 0;
    std::filesystem::path folder;
};

Color FromHex(const std::string& hex)
{
    ContentFile parsed = ContentFile::FromJson("test", {{"c", hex}});
    Color color(0.0f);
    parsed.ReadColor("c", color);
    EXPECT_TRUE(parsed.Ok()) << parsed.Error();
    return color;
}

TEST(GameSettings, MissingFileGivesTheCodeDefaults)
{
    Result<GameSettings> loaded =
        GameSettings::Load(std::filesystem::temp_directory_path() / "no-such-folder" / "game.json");
    ASSERT_TRUE(loaded.Ok()) << loaded.Error();
    const GameSettings& settings = loaded.Value();
    GameSettings defaults;
    EXPECT_EQ(settings.startPieces, defaults.startPieces);
    EXPECT_EQ(settings.tank.speed, defaults.tank.speed);
    EXPECT_EQ(settings.tower.rotationSpeed, defaults.tower.rotationSpeed);
    EXPECT_EQ(settings.walls.speedCurve.Keys().size(), defaults.walls.speedCurve.Keys().size());
    EXPECT_EQ(settings.cores, defaults.cores);
    ASSERT_EQ(settings.themes.size(), defaults.themes.size());
    EXPECT_EQ(settings.themes[0].sigment, defaults.themes[0].sigment);
    EXPECT_EQ(settings.unpaintedColor, defaults.unpaintedColor);
}

// The code defaults obey the same rules as a file.
TEST(GameSettings, CodeDefaultsKeepUnpaintedApartFromEveryTheme)
{
    GameSettings defaults;
    ASSERT_FALSE(defaults.themes.empty());
    for (const ChangeColor::ColorKit& theme : defaults.themes)
        EXPECT_GE(ColorDistanceSquared(defaults.unpaintedColor, theme.sigment),
                  GameSettings::kMinDistinctColorDistanceSquared);
}

// The shipped file loads, and its keys are the ones the loader reads: a misspelt key would be
// skipped silently and leave a code default in place.
TEST(GameSettings, ShippedFileLoadsWithEveryValueItSets)
{
    std::filesystem::path path = test::ShippedContent(GameSettings::kFileName);
    Result<GameSettings> loaded = GameSettings::Load(path);
    ASSERT_TRUE(loaded.Ok()) << loaded.Error();
    const GameSettings& settings = loaded.Value();
    nlohmann::json file = nlohmann::json::parse(std::ifstream(path));

    EXPECT_EQ(settings.startPieces, file["startPieces"].get<int>());
    EXPECT_FLOAT_EQ(settings.tank.speed, file["tank"]["speed"].get<float>());
    EXPECT_EQ(settings.tank.hullColor, FromHex(file["tank"]["hullColor"]));
    EXPECT_FLOAT_EQ(settings.tank.turnDegreesPerSecond, file["tank"]["turnSpeed"].get<float>());
    const nlohmann::json& camera = file["camera"];
    EXPECT_FLOAT_EQ(settings.camera.fieldOfViewDegrees, camera["fieldOfView"].get<float>());
    EXPECT_FLOAT_EQ(settings.camera.pitchDegrees, camera["pitch"].get<float>());
    EXPECT_FLOAT_EQ(settings.camera.followSeconds, camera["followSeconds"].get<float>());
    EXPECT_FLOAT_EQ(settings.camera.sideMargin, camera["sideMargin"].get<float>());
    EXPECT_FLOAT_EQ(settings.camera.bottomMargin, camera["bottomMargin"].get<float>());
    EXPECT_FLOAT_EQ(settings.camera.hudBandUnits, camera["hudBand"].get<float>());
    EXPECT_EQ(settings.camera.maxFramedTiers, camera["maxFramedTiers"].get<int>());
    EXPECT_FLOAT_EQ(settings.camera.approachUnits, camera["approach"].get<float>());
    for (const char* section : {"tower", "walls"}) {
        const TurningSettings& turning =
            std::string(section) == "tower" ? settings.tower : settings.walls;
        SCOPED_TRACE(section);
        EXPECT_FLOAT_EQ(turning.riseSpeedUnitsPerSecond, file[section]["riseSpeed"].get<float>());
        EXPECT_FLOAT_EQ(turning.rotationSpeed, file[section]["rotationSpeed"].get<float>());
        const nlohmann::json& keys = file[section]["speedCurve"];
        ASSERT_EQ(turning.speedCurve.Keys().size(), keys.size());
        for (std::size_t k = 0; k < keys.size(); ++k)
            EXPECT_FLOAT_EQ(turning.speedCurve.Keys()[k].value, keys[k][1].get<float>());
    }
    EXPECT_FLOAT_EQ(settings.shot.speedUnitsPerSecond, file["shot"]["speed"].get<float>());
    EXPECT_EQ(settings.shot.failColor, FromHex(file["shot"]["failColor"]));
    EXPECT_FLOAT_EQ(settings.segmentGapDegrees, file["tier"]["segmentGapDegrees"].get<float>());
    for (std::size_t i = 0; i < settings.cores.size(); ++i)
        EXPECT_EQ(GameModels::kCoreShapeNames[static_cast<std::size_t>(settings.cores[i])],
                  file["cores"][i].get<std::string>());
    EXPECT_EQ(settings.unpaintedColor, FromHex(file["unpaintedColor"]));
    for (auto [name, pattern] : {std::pair{"stripes", &settings.patterns.paint},
                                 std::pair{"wallDots", &settings.patterns.wall}}) {
        SCOPED_TRACE(name);
        const nlohmann::json& entry = file["paintPatterns"][name];
        EXPECT_FLOAT_EQ(pattern->widthUnits, entry["width"].get<float>());
        EXPECT_FLOAT_EQ(pattern->angleDegrees, entry["angle"].get<float>());
        EXPECT_FLOAT_EQ(pattern->contrast, entry["contrast"].get<float>());
    }
    EXPECT_EQ(settings.patterns.paint.kind, PatternKind::Stripes);
    EXPECT_EQ(settings.patterns.wall.kind, PatternKind::Dots);
    EXPECT_EQ(settings.interface.patternsText.engText,
              file["interface"]["patternsText"]["en"].get<std::string>());
    EXPECT_EQ(settings.interface.patternsText.rusText,
              file["interface"]["patternsText"]["ru"].get<std::string>());
    EXPECT_EQ(settings.interface.icons.patterns,
              file["interface"]["icons"]["patterns"].get<std::string>());
    EXPECT_EQ(settings.hud.levelCaption.engText,
              file["hud"]["levelCaption"]["en"].get<std::string>());
    EXPECT_EQ(settings.hud.levelCaption.rusText,
              file["hud"]["levelCaption"]["ru"].get<std::string>());
    EXPECT_FLOAT_EQ(settings.hud.levelTextSize, file["hud"]["levelTextSize"].get<float>());
    EXPECT_EQ(settings.hud.levelTextColor, FromHex(file["hud"]["levelTextColor"]));
    EXPECT_EQ(settings.hud.hitIconColor, FromHex(file["hud"]["hitIconColor"]));
    EXPECT_EQ(settings.hud.startText.engText, file["hud"]["startText"]["en"].get<std::string>());
    EXPECT_EQ(settings.hud.startText.rusText, file["hud"]["startText"]["ru"].get<std::string>());
    EXPECT_EQ(settings.hud.levelCompleteText.engText,
              file["hud"]["levelCompleteText"]["en"].get<std::string>());
    EXPECT_EQ(settings.hud.levelCompleteText.rusText,
              file["hud"]["levelCompleteText"]["ru"].get<std::string>());
    EXPECT_EQ(settings.hud.tiersLeftText.engText,
              file["hud"]["tiersLeftText"]["en"].get<std::string>());
    EXPECT_EQ(settings.hud.tiersLeftText.rusText,
              file["hud"]["tiersLeftText"]["ru"].get<std::string>());
    EXPECT_EQ(settings.hud.tiersLeftColor, FromHex(file["hud"]["tiersLeftColor"]));

    const StartHintSettings& hint = settings.hud.hint;
    EXPECT_EQ(hint.pillColor, FromHex(file["hud"]["hint"]["pillColor"]));
    EXPECT_EQ(hint.handIcon, file["hud"]["hint"]["handIcon"].get<std::string>());
    EXPECT_FLOAT_EQ(hint.tapSeconds, file["hud"]["hint"]["tapSeconds"].get<float>());
    EXPECT_FLOAT_EQ(hint.textSize, file["hud"]["hint"]["textSize"].get<float>());
    for (auto [name, face] :
         {std::pair{"text", &settings.fonts.text}, std::pair{"display", &settings.fonts.display},
          std::pair{"icons", &settings.fonts.icons}}) {
        SCOPED_TRACE(name);
        const nlohmann::json& entry = file["fonts"][name];
        EXPECT_EQ(face->family, entry["family"].get<std::string>());
        EXPECT_EQ(face->bold, entry.value("bold", false));
        EXPECT_EQ(face->package, entry["package"].get<std::string>());
    }
    const PressSettings& press = settings.interface.press;
    EXPECT_FLOAT_EQ(press.scale, file["interface"]["press"]["scale"].get<float>());
    EXPECT_FLOAT_EQ(press.pressedShade, file["interface"]["press"]["pressedShade"].get<float>());

    const nlohmann::json& themes = file["themes"];
    ASSERT_EQ(settings.themes.size(), themes.size());
    EXPECT_GE(themes.size(), 3u) << "a few themes keep replays fresh";
    for (std::size_t i = 0; i < themes.size(); ++i) {
        const ChangeColor::ColorKit& theme = settings.themes[i];
        EXPECT_EQ(theme.sigment, FromHex(themes[i]["sigment"]));
        EXPECT_EQ(theme.smallSigment, FromHex(themes[i]["smallSigment"]));
        EXPECT_EQ(theme.wall, FromHex(themes[i]["wall"]));
        EXPECT_EQ(theme.ground, FromHex(themes[i]["ground"]));
        EXPECT_EQ(theme.backgroundUp, FromHex(themes[i]["backgroundUp"]));
        EXPECT_EQ(theme.backgroundDown, FromHex(themes[i]["backgroundDown"]));
    }
}

struct BadValueCase
{
    std::string name;
    std::string json;
    std::string key;       // named in the message
    std::string expected;  // a piece of what the message says was expected
};

class GameSettingsBadValue : public testing::TestWithParam<BadValueCase>
{};

TEST_P(GameSettingsBadValue, StopsTheLoadNamingFileAndKey)
{
    const BadValueCase& c = GetParam();
    SettingsFile file(c.json);
    Result<GameSettings> loaded = GameSettings::Load(file.Path());
    ASSERT_FALSE(loaded.Ok());
    const std::string& message = loaded.Error();
    EXPECT_NE(message.find(file.Path().string()), std::string::npos) << message;
    EXPECT_NE(message.find("'" + c.key + "'"), std::string::npos) << message;
    EXPECT_NE(message.find(c.expected), std::string::npos) << message;
}

// A theme with all six colours, with `sigment` as given.
std::string ThemeJson(const std::string& sigment)
{
    return R"({"sigment": ")" + sigment +
           R"(", "smallSigment": "#FFD166", "wall": "#3D405B", "ground": "#F2CC8F",
              "backgroundUp": "#F7A072", "backgroundDown": "#FDE2C5"})";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GameSettingsBadValue,
    testing::Values(
        BadValueCase{"ThirdStartPiece", R"({"startPieces": 3})", "startPieces", "from 1 to 2"},
        BadValueCase{"NoDisplayFamily", R"({"fonts": {"display": {"family": ""}}})",
                     "fonts.display.family", "a font family name"},
        BadValueCase{"IconFontBoldAsText", R"({"fonts": {"icons": {"bold": "yes"}}})",
                     "fonts.icons.bold", "true or false"},
        BadValueCase{"PressThatGrowsTheButton", R"({"interface": {"press": {"scale": 1.2}}})",
                     "interface.press.scale", "a number from"},
        BadValueCase{"HintTapTooFast", R"({"hud": {"hint": {"tapSeconds": 0}}})",
                     "hud.hint.tapSeconds", "a number from"},
        BadValueCase{"TankSpeedAsText", R"({"tank": {"speed": "fast"}})", "tank.speed", "a number"},
        BadValueCase{"TankTurnTooSlow", R"({"tank": {"turnSpeed": 0}})", "tank.turnSpeed",
                     "a number from"},
        BadValueCase{"CameraLooksUp", R"({"camera": {"pitch": -10}})", "camera.pitch",
                     "a number from"},
        BadValueCase{"HalfTheScreenForMargins", R"({"camera": {"sideMargin": 0.5}})",
                     "camera.sideMargin", "a number from"},
        BadValueCase{"NoFramedTiers", R"({"camera": {"maxFramedTiers": 0}})",
                     "camera.maxFramedTiers", "from 1"},
        BadValueCase{"ApproachLongerThanTheRoad", R"({"camera": {"approach": 12}})",
                     "camera.approach", "a number from"},
        BadValueCase{"MisspeltCameraKey", R"({"camera": {"fieldOfVeiw": 50}})",
                     "camera.fieldOfVeiw", "expected one of"},
        BadValueCase{"TiersLeftWithoutTheCount",
                     R"({"hud": {"tiersLeftText": {"en": "Tiers left: {0}", "ru": "Осталось"}}})",
                     "hud.tiersLeftText.ru", "a text with {0}"},
        BadValueCase{"EmptyTowerCurve", R"({"tower": {"speedCurve": []}})", "tower.speedCurve",
                     "a curve"},
        BadValueCase{"NegativeWallRise", R"({"walls": {"riseSpeed": -1}})", "walls.riseSpeed",
                     "a number from"},
        BadValueCase{"NoStages", R"({"difficulty": {"maxStages": 0}})", "difficulty.maxStages",
                     "from 1"},
        BadValueCase{"TiersAsText", R"({"difficulty": {"maxTiers": "few"}})", "difficulty.maxTiers",
                     "a whole number"},
        BadValueCase{"OneHitPerTier", R"({"difficulty": {"maxHitsPerTier": 1}})",
                     "difficulty.maxHitsPerTier", "from 2 to 12"},
        BadValueCase{"GapWiderThanHalfASegment", R"({"tier": {"segmentGapDegrees": 20}})",
                     "tier.segmentGapDegrees", "a number from"},
        BadValueCase{"ThreeCores", R"({"cores": ["gem", "dome", "spire"]})", "cores",
                     "4 core shapes"},
        BadValueCase{"UnknownCore", R"({"cores": ["gem", "dome", "spire", "blob"]})", "cores.3",
                     "one of gem, dome"},
        BadValueCase{"StripesTooFaintToTell",
                     R"({"paintPatterns": {"stripes": {"contrast": 0.05}}})",
                     "paintPatterns.stripes.contrast", "a number from"},
        BadValueCase{"DotsWiderThanAWall", R"({"paintPatterns": {"wallDots": {"width": 0.6}}})",
                     "paintPatterns.wallDots.width", "a number from"},
        BadValueCase{"MisspeltPatternKey", R"({"paintPatterns": {"stripes": {"widht": 0.1}}})",
                     "paintPatterns.stripes.widht", "expected one of"},
        BadValueCase{"NoThemes", R"({"themes": []})", "themes", "at least one theme"},
        BadValueCase{"ThemeWithoutWall",
                     R"({"themes": [{"sigment": "#FF0000", "smallSigment": "#FFD166",
                         "ground": "#F2CC8F", "backgroundUp": "#F7A072",
                         "backgroundDown": "#FDE2C5"}]})",
                     "themes.0.wall", "every theme sets all six"},
        BadValueCase{"ThemeColourByName", R"({"themes": [)" + ThemeJson("red") + "]}",
                     "themes.0.sigment", "a colour"},
        BadValueCase{"UnpaintedLikeADefaultTheme", R"({"unpaintedColor": "#FF6B5B"})",
                     "unpaintedColor", "too close to themes.0.sigment"},
        BadValueCase{"SecondThemePaintsInTheUnpaintedColour",
                     R"({"unpaintedColor": "#E9E4DA", "themes": [)" + ThemeJson("#FF6B5B") + ", " +
                         ThemeJson("#EAE4DA") + "]}",
                     "unpaintedColor", "too close to themes.1.sigment"}),
    [](const testing::TestParamInfo<BadValueCase>& info) { return info.param.name; });

TEST(GameSettings, MalformedFileNamesTheFile)
{
    SettingsFile file(R"({"startPieces": 2,)");
    Result<GameSettings> loaded = GameSettings::Load(file.Path());
    ASSERT_FALSE(loaded.Ok());
    EXPECT_NE(loaded.Error().find(file.Path().string()), std::string::npos) << loaded.Error();
}

TEST(GameSettings, FileValuesReplaceOnlyWhatTheyName)
{
    SettingsFile file(R"({"startPieces": 1, "themes": [)" + ThemeJson("#4361EE") + "]}");
    Result<GameSettings> loaded = GameSettings::Load(file.Path());
    ASSERT_TRUE(loaded.Ok()) << loaded.Error();
    EXPECT_EQ(loaded.Value().startPieces, 1);
    ASSERT_EQ(loaded.Value().themes.size(), 1u);
    EXPECT_EQ(loaded.Value().themes[0].sigment, FromHex("#4361EE"));
    EXPECT_EQ(loaded.Value().tank.speed, GameSettings().tank.speed);
}

// The shipped file caps nothing; a file may cap each bound alone.
TEST(GameSettings, DifficultyCapsReadOnlyTheBoundsNamed)
{
    Result<GameSettings> shipped =
        GameSettings::Load(test::ShippedContent(GameSettings::kFileName));
    ASSERT_TRUE(shipped.Ok()) << shipped.Error();
    const DifficultyCaps none;
    EXPECT_EQ(shipped.Value().difficulty.maxStages, none.maxStages);
    EXPECT_EQ(shipped.Value().difficulty.maxTiers, none.maxTiers);
    EXPECT_EQ(shipped.Value().difficulty.maxHitsPerTier, DifficultyCaps::kMaxHitTarget);

    SettingsFile file(R"({"difficulty": {"maxTiers": 3, "maxHitsPerTier": 2}})");
    Result<GameSettings> loaded = GameSettings::Load(file.Path());
    ASSERT_TRUE(loaded.Ok()) << loaded.Error();
    EXPECT_EQ(loaded.Value().difficulty.maxStages, none.maxStages);
    EXPECT_EQ(loaded.Value().difficulty.maxTiers, 3);
    EXPECT_EQ(loaded.Value().difficulty.maxHitsPerTier, 2);
}

}  // namespace
}  // namespace spinshot
