// What a designer tunes in the game scene (speeds, turning curves, tier and core looks, themes,
// texts), with code defaults; start-up loads content/game.json and hands it to GameScene.
#pragma once

#include "engine/core/ContentFile.h"
#include "engine/core/Curve.h"
#include "engine/core/Result.h"
#include "engine/render/Color.h"
#include "engine/ui/FocusNavigator.h"
#include "game/art/GameModels.h"
#include "game/gameflow/Complexity.h"
#include "game/gameflow/StageCamera.h"
#include "game/settings/AdsSceneSettings.h"
#include "game/settings/CoinSettings.h"
#include "game/settings/DailyGiftSettings.h"
#include "game/settings/EffectSettings.h"
#include "game/settings/FontSettings.h"
#include "game/settings/InterfaceSettings.h"
#include "game/settings/MenuSettings.h"
#include "game/settings/NextSkinSettings.h"
#include "game/settings/PatternSettings.h"
#include "game/settings/PauseSettings.h"
#include "game/settings/RecordsSettings.h"
#include "game/settings/SecondChanceSettings.h"
#include "game/settings/ShopSettings.h"
#include "game/settings/TextTable.h"
#include "game/tower/ChangeColor.h"

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace spinshot {

struct TankSettings
{
    float speed = 5.0f;  // world units per second along the road; also the turning rate factor
    // Average rate of the turn to face the tower on arriving at a stage, degrees per second.
    float turnDegreesPerSecond = 240.0f;
    // Worn by every shop skin that names no colours of its own (the first one, in the shipped
    // settings).
    Color hullColor{0.36f, 0.55f, 0.35f, 1.0f};
    Color trackColor{0.18f, 0.2f, 0.22f, 1.0f};
};

// Rising, sinking and turning of the stage's tower, or of its walls.
struct TurningSettings
{
    float riseSpeedUnitsPerSecond = 5.0f;
    float rotationSpeed = 3.0f;  // turning rate is 100 x this x the curve's value, degrees/second
    Curve speedCurve;            // over one cycle, parameter 0 to 1; negative values turn back
};

struct ShotSettings
{
    float speedUnitsPerSecond = 20.0f;
    Color failColor{0.13f, 0.13f, 0.14f, 1.0f};  // blinks on a wall or painted segment hit
};

// The start overlay's "tap to shoot" hint: a pill that reads on every sky, with a hand that
// taps in a loop.
struct StartHintSettings
{
    Color pillColor{0.06f, 0.07f, 0.16f, 0.62f};
    Color textColor{1.0f};
    std::string handIcon = "\uE913";  // touch_app of the icon font
    Color handColor{1.0f, 0.82f, 0.4f, 1.0f};
    float tapSeconds = 1.1f;  // one tap of the hand, and one ripple
    float textSize = 40.0f;   // canvas units
};

struct HudSettings
{
    LocElement levelCaption{"", "УРОВЕНЬ", "LEVEL"};
    float levelTextSize = 44.0f;  // points
    Color levelTextColor{1.0f};
    Color hitIconColor{1.0f};  // the balls of the hits still needed
    LocElement startText{"", "Нажми, чтобы стрелять", "Tap to shoot"};
    // The level-complete panel's title; "{level}" stands for the level just finished.
    LocElement levelCompleteText{"", "Уровень {level} пройден!", "Level {level} complete!"};
    StartHintSettings hint;
    // On the badge under the HUD while a tower is too tall to frame whole; "{0}" stands for
    // the count.
    LocElement tiersLeftText{"", "Осталось ярусов: {0}", "Tiers left: {0}"};
    Color tiersLeftColor{0.0f, 0.0f, 0.0f, 0.45f};
};

struct GameSettings
{
    static constexpr const char* kFileName = "game.json";
    // Below this squared distance two colours are too alike to tell painted from unpainted.
    static constexpr float kMinDistinctColorDistanceSquared = 0.02f;

    int startPieces = 2;  // 1 or 2: a third piece would be trimmed away with the first tower
    TankSettings tank;
    StageCameraSettings camera;
    TurningSettings tower{5.0f, 1.2f, DefaultTowerCurve()};
    TurningSettings walls{5.0f, 1.5f, DefaultWallCurve()};
    DifficultyCaps difficulty;
    ShotSettings shot;
    float segmentGapDegrees = 1.0f;  // left open between a tier's neighbouring segments
    std::array<CoreShape, 4> cores{CoreShape::Gem, CoreShape::Dome, CoreShape::Spire,
                                   CoreShape::Crown};
    std::vector<ChangeColor::ColorKit> themes = DefaultThemes();
    // Segments show it until painted; it must differ from every theme's segment colour, or a
    // first hit would count as a hit on a painted segment.
    Color unpaintedColor{0.91f, 0.89f, 0.85f, 1.0f};
    PatternSettings patterns;
    HudSettings hud;
    InterfaceSettings interface;
    CoinSettings coins;
    FontSettings fonts;
    ShopSettings shop;
    RecordsSettings records;
    DailyGiftSettings dailyGift;
    NextSkinSettings nextSkin;
    SecondChanceSettings secondChance;
    EffectSettings effects;
    AdsSceneSettings ads;
    MenuSettings menu;
    PauseSettings pause;
    FocusRingStyle focusRing;
    // Not read from this file: the start-up loads texts.json into it.
    TextTable texts;

    // A missing file gives the defaults; a bad value fails with the file, the key and what
    // was expected, and so does a key that no section reads (a misspelling, say).
    [[nodiscard]] static Result<GameSettings> Load(const std::filesystem::path& file);
    [[nodiscard]] static Result<GameSettings> Read(ContentFile& content);

    static Curve DefaultTowerCurve();
    static Curve DefaultWallCurve();
    static std::vector<ChangeColor::ColorKit> DefaultThemes();
};

}  // namespace spinshot
