#include "game/settings/EffectSettings.h"

#include "engine/core/ContentFile.h"

#include <fmt/format.h>

#include <string>
#include <string_view>

namespace spinshot {

namespace {

// Long enough to be seen, short enough not to hold up the next shot.
constexpr float kMaxFlashSeconds = 5.0f;
constexpr float kMaxPopScale = 2.0f;
// A shake wider than this would lose the tower from the picture.
constexpr float kMaxShake = 1.0f;
constexpr int kMaxBurst = 500;

void ReadLook(ContentFile& content, std::string_view section, HitFlash::Look& out)
{
    std::string prefix(section);
    content.ReadColor(prefix + ".flashColor", out.color);
    content.Read(prefix + ".flashSeconds", out.flashSeconds, 0.0f, kMaxFlashSeconds);
    content.Read(prefix + ".popScale", out.popScale, 0.5f, kMaxPopScale);
    content.Read(prefix + ".popSeconds", out.popSeconds, 0.0f, kMaxFlashSeconds);
}

void ReadShake(ContentFile& content, std::string_view section, CameraShake::Strength& out)
{
    std::string prefix(section);
    content.Read(prefix + ".shake", out.amplitude, 0.0f, kMaxShake);
    content.Read(prefix + ".shakeSeconds", out.seconds, 0.0f, kMaxFlashSeconds);
}

void ReadShot(ContentFile& content, ShotEffectSettings& out)
{
    content.ReadColor("effects.shot.muzzleColor", out.muzzleColor);
    content.Read("effects.shot.muzzleSize", out.muzzleSize, 0.0f, 5.0f);
    content.Read("effects.shot.muzzleSeconds", out.muzzleSeconds, 0.01f, 1.0f);
    content.Read("effects.shot.sparkCount", out.sparkCount, 0, 100);
    content.Read("effects.shot.recoilDistance", out.recoilDistance, 0.0f, 1.0f);
    content.Read("effects.shot.recoilSeconds", out.recoilSeconds, 0.0f, 1.0f);
    content.Read("effects.shot.trailPerSecond", out.trailPerSecond, 0.0f, 600.0f);
    content.Read("effects.shot.trailSeconds", out.trailSeconds, 0.01f, 2.0f);
    content.Read("effects.shot.trailSize", out.trailSize, 0.0f, 2.0f);
}

void ReadCelebration(ContentFile& content, CelebrationSettings& out)
{
    const char* colors = "effects.celebration.colors";
    if (content.Has(colors)) {
        std::size_t count = content.ArraySize(colors);
        if (count == 0)
            return content.Fail(colors, "a list of at least one colour");
        std::vector<Color> read(count);
        for (std::size_t i = 0; i < count; ++i)
            content.ReadColor(fmt::format("{}.{}", colors, i), read[i]);
        out.colors = std::move(read);
    }
    content.Read("effects.celebration.pieceCount", out.pieceCount, 0, kMaxBurst);
    content.Read("effects.celebration.seconds", out.seconds, 0.5f, 30.0f);
    content.Read("effects.celebration.coinCountSeconds", out.coinCountSeconds, 0.0f, 10.0f);
}

}  // namespace

void EffectSettings::Read(ContentFile& content, EffectSettings& out)
{
    ReadLook(content, "effects.hit", out.hit);
    content.Read("effects.hit.burstCount", out.hitBurstCount, 0, kMaxBurst);
    ReadLook(content, "effects.fail", out.fail);
    ReadShake(content, "effects.fail", out.failShake);
    ReadLook(content, "effects.tier", out.tier);
    content.Read("effects.tier.burstCount", out.tierBurstCount, 0, kMaxBurst);
    ReadShake(content, "effects.tier", out.tierShake);
    content.Read("effects.stage.burstCount", out.stageBurstCount, 0, kMaxBurst);
    ReadShake(content, "effects.stage", out.stageShake);
    ReadShot(content, out.shot);
    ReadCelebration(content, out.celebration);
}

}  // namespace spinshot
