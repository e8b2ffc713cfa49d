#include "game/settings/GameSettings.h"

#include "engine/ui/Canvas.h"
#include "game/scenes/SceneLayout.h"
#include "game/settings/FocusRingSettings.h"
#include "game/ui/TiersLeftLabel.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <limits>
#include <string_view>

namespace spinshot {

namespace {

constexpr float kMaxSpeed = 100.0f;
constexpr int kMaxCap = std::numeric_limits<int>::max();

void ReadTurning(ContentFile& content, std::string_view section, TurningSettings& out)
{
    std::string prefix(section);
    content.Read(prefix + ".riseSpeed", out.riseSpeedUnitsPerSecond, 0.1f, kMaxSpeed);
    content.Read(prefix + ".rotationSpeed", out.rotationSpeed, 0.0f, 20.0f);
    content.ReadCurve(prefix + ".speedCurve", out.speedCurve);
}

void ReadDifficulty(ContentFile& content, DifficultyCaps& out)
{
    // Level + 1 must stay an int.
    content.Read("difficulty.maxLevel", out.maxLevel, 1, kMaxCap - 1);
    content.Read("difficulty.maxStages", out.maxStages, 1, kMaxCap);
    content.Read("difficulty.maxTiers", out.maxTiers, 1, kMaxCap);
    content.Read("difficulty.maxHitsPerTier", out.maxHitsPerTier, DifficultyCaps::kMinHitTarget,
                 DifficultyCaps::kMaxHitTarget);
}

void ReadCamera(ContentFile& content, StageCameraSettings& out)
{
    content.Read("camera.fieldOfView", out.fieldOfViewDegrees, 10.0f, 120.0f);
    content.Read("camera.pitch", out.pitchDegrees, 5.0f, 75.0f);
    content.Read("camera.followSeconds", out.followSeconds, 0.0f, 5.0f);
    // Margins wider than these would leave too little picture to frame a stage in.
    content.Read("camera.sideMargin", out.sideMargin, 0.0f, 0.3f);
    content.Read("camera.bottomMargin", out.bottomMargin, 0.0f, 0.3f);
    content.Read("camera.hudBand", out.hudBandUnits, 0.0f, 0.4f * Canvas::kReferenceResolution.y);
    content.Read("camera.maxFramedTiers", out.maxFramedTiers, 1, 100);
    // No longer than the road from one stage point to the next.
    content.Read("camera.approach", out.approachUnits, 0.0f, SceneLayout::kNextPointAt.z);
}

// A text that shows a count where TiersLeftLabel::kCountMark stands, in both languages.
void ReadCountText(ContentFile& content, std::string_view key, LocElement& out)
{
    TextTable::ReadText(content, key, out);
    for (const std::string* text : {&out.engText, &out.rusText})
        if (content.Ok() && text->find(TiersLeftLabel::kCountMark) == std::string::npos)
            content.Fail(
                std::string(key) + (text == &out.engText ? ".en" : ".ru"),
                fmt::format("a text with {} where the count goes", TiersLeftLabel::kCountMark));
}

void ReadCores(ContentFile& content, std::array<CoreShape, 4>& out)
{
    if (!content.Has("cores"))
        return;
    std::string names = fmt::format("{}", fmt::join(GameModels::kCoreShapeNames, ", "));
    if (content.ArraySize("cores") != out.size())
        return content.Fail("cores", fmt::format("a list of 4 core shapes out of {}", names));
    for (std::size_t i = 0; i < out.size(); ++i) {
        std::string key = fmt::format("cores.{}", i);
        std::string name;
        content.Read(key, name);
        std::optional<CoreShape> shape = GameModels::CoreShapeNamed(name);
        if (!shape)
            return content.Fail(key, fmt::format("one of {}", names));
        out[i] = *shape;
    }
}

void ReadThemes(ContentFile& content, std::vector<ChangeColor::ColorKit>& out)
{
    if (!content.Has("themes"))
        return;
    std::size_t count = content.ArraySize("themes");
    if (count == 0)
        return content.Fail("themes", "a list of at least one theme");
    std::vector<ChangeColor::ColorKit> themes(count);
    for (std::size_t i = 0; i < count; ++i) {
        ChangeColor::ColorKit& theme = themes[i];
        std::pair<const char*, Color*> colors[] = {{"sigment", &theme.sigment},
                                                   {"smallSigment", &theme.smallSigment},
                                                   {"wall", &theme.wall},
                                                   {"ground", &theme.ground},
                                                   {"backgroundUp", &theme.backgroundUp},
                                                   {"backgroundDown", &theme.backgroundDown}};
        for (auto [name, color] : colors) {
            std::string key = fmt::format("themes.{}.{}", i, name);
            if (!content.Has(key))
                return content.Fail(key, "a colour: every theme sets all six");
            content.ReadColor(key, *color);
        }
    }
    out = std::move(themes);
}

// A painted segment shows its theme's segment colour; an unpainted one must not look painted.
void CheckUnpaintedColor(ContentFile& content, const GameSettings& settings)
{
    for (std::size_t i = 0; i < settings.themes.size(); ++i)
        if (ColorDistanceSquared(settings.unpaintedColor, settings.themes[i].sigment) <
            GameSettings::kMinDistinctColorDistanceSquared)
            return content.Fail(
                "unpaintedColor",
                fmt::format("a colour clearly different from every theme's segment colour, "
                            "but it is too close to themes.{}.sigment",
                            i));
}

constexpr Color Hex(unsigned rgb)
{
    return {static_cast<float>((rgb >> 16u) & 0xFFu) / 255.0f,
            static_cast<float>((rgb >> 8u) & 0xFFu) / 255.0f,
            static_cast<float>(rgb & 0xFFu) / 255.0f, 1.0f};
}

}  // namespace

Result<GameSettings> GameSettings::Load(const std::filesystem::path& file)
{
    Result<ContentFile> content = ContentFile::Load(file);
    if (!content.Ok())
        return Result<GameSettings>::Failure(content.Error());
    return Read(content.Value());
}

Result<GameSettings> GameSettings::Read(ContentFile& content)
{
    GameSettings settings;
    content.Read("startPieces", settings.startPieces, 1, 2);
    content.Read("tank.speed", settings.tank.speed, 0.5f, kMaxSpeed);
    content.ReadColor("tank.hullColor", settings.tank.hullColor);
    content.ReadColor("tank.trackColor", settings.tank.trackColor);
    content.Read("tank.turnSpeed", settings.tank.turnDegreesPerSecond, 10.0f, 3600.0f);
    ReadCamera(content, settings.camera);
    ReadTurning(content, "tower", settings.tower);
    ReadTurning(content, "walls", settings.walls);
    ReadDifficulty(content, settings.difficulty);
    CoinSettings::Read(content, settings.coins);
    FontSettings::Read(content, settings.fonts);
    ShopSettings::Read(content, settings.tank, settings.shop);
    content.Read("shot.speed", settings.shot.speedUnitsPerSecond, 1.0f, kMaxSpeed);
    content.ReadColor("shot.failColor", settings.shot.failColor);
    // A gap as wide as a segment's share would leave nothing of the segment.
    content.Read("tier.segmentGapDegrees", settings.segmentGapDegrees, 0.0f,
                 0.5f * SceneLayout::kSegmentDegrees);
    ReadCores(content, settings.cores);
    ReadThemes(content, settings.themes);
    content.ReadColor("unpaintedColor", settings.unpaintedColor);
    PatternSettings::Read(content, settings.patterns);
    TextTable::ReadText(content, "hud.levelCaption", settings.hud.levelCaption);
    content.Read("hud.levelTextSize", settings.hud.levelTextSize, 8.0f, 200.0f);
    content.ReadColor("hud.levelTextColor", settings.hud.levelTextColor);
    content.ReadColor("hud.hitIconColor", settings.hud.hitIconColor);
    TextTable::ReadText(content, "hud.startText", settings.hud.startText);
    StartHintSettings& hint = settings.hud.hint;
    content.ReadColor("hud.hint.pillColor", hint.pillColor);
    content.ReadColor("hud.hint.textColor", hint.textColor);
    content.Read("hud.hint.handIcon", hint.handIcon);
    content.ReadColor("hud.hint.handColor", hint.handColor);
    content.Read("hud.hint.tapSeconds", hint.tapSeconds, 0.2f, 10.0f);
    content.Read("hud.hint.textSize", hint.textSize, 8.0f, 200.0f);
    TextTable::ReadText(content, "hud.levelCompleteText", settings.hud.levelCompleteText);
    ReadCountText(content, "hud.tiersLeftText", settings.hud.tiersLeftText);
    content.ReadColor("hud.tiersLeftColor", settings.hud.tiersLeftColor);
    InterfaceSettings::Read(content, settings.interface);
    RecordsSettings::Read(content, settings.records);
    DailyGiftSettings::Read(content, settings.dailyGift);
    NextSkinSettings::Read(content, settings.nextSkin);
    SecondChanceSettings::Read(content, settings.secondChance);
    EffectSettings::Read(content, settings.effects);
    AdsSceneSettings::Read(content, settings.ads);
    MenuSettings::Read(content, settings.menu);
    PauseSettings::Read(content, settings.pause);
    FocusRingSettings::Read(content, settings.focusRing);
    if (content.Ok())
        CheckUnpaintedColor(content, settings);
    // Last, once every section's reader has asked for its keys.
    content.RejectUnknownKeys();
    if (!content.Ok())
        return Result<GameSettings>::Failure(content.Error());
    return settings;
}

Curve GameSettings::DefaultTowerCurve()
{
    // Slow at the ends of a cycle, fastest in the middle: 36 to 120 degrees a second.
    return Curve({{0.0f, 0.3f, 0.0f, 0.0f}, {0.5f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.3f, 0.0f, 0.0f}});
}

Curve GameSettings::DefaultWallCurve()
{
    // A sway: forwards, a pause, back a little, so gaps open and close at changing moments.
    return Curve({{0.0f, 0.8f, 0.0f, 0.0f},
                  {0.4f, 0.8f, 0.0f, 0.0f},
                  {0.55f, 0.0f, 0.0f, 0.0f},
                  {0.75f, -0.4f, 0.0f, 0.0f},
                  {1.0f, 0.8f, 0.0f, 0.0f}});
}

std::vector<ChangeColor::ColorKit> GameSettings::DefaultThemes()
{
    return {
        {Hex(0xFF6B5B), Hex(0xFFD166), Hex(0x3D405B), Hex(0xF2CC8F), Hex(0xF7A072), Hex(0xFDE2C5)},
        {Hex(0x259D92), Hex(0xFF9F1C), Hex(0x264653), Hex(0xA8DADC), Hex(0x7FD1E8), Hex(0xE0F7F4)}};
}

}  // namespace spinshot
