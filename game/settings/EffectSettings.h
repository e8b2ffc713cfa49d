// What a designer tunes in the answers the game gives to play: a hit's white flash and pop, a
// fail's red flash and camera shake, the bursts and shakes of cleared tiers and stages, the
// muzzle flash, recoil and trail of a shot, and the level-complete celebration with its count
// of the coins earned. GameSettings reads it from the "effects" section of content/game.json.
#pragma once

#include "engine/render/Color.h"
#include "game/gameflow/CameraShake.h"
#include "game/tower/HitFlash.h"

#include <vector>

namespace spinshot {

class ContentFile;

struct ShotEffectSettings
{
    Color muzzleColor{1.0f, 0.96f, 0.76f, 1.0f};
    float muzzleSize = 0.55f;      // world units across the flash at its start
    float muzzleSeconds = 0.09f;   // game seconds the flash lasts
    int sparkCount = 6;            // sparks thrown forward from the muzzle at each shot
    float recoilDistance = 0.12f;  // world units the tank is kicked back
    float recoilSeconds = 0.22f;
    float trailPerSecond = 90.0f;  // trail particles left behind a projectile each second
    float trailSeconds = 0.16f;    // game seconds a trail particle lasts
    float trailSize = 0.22f;       // world units across a trail particle at its start
};

struct CelebrationSettings
{
    // Confetti takes these and the theme's two segment colours, in turn.
    std::vector<Color> colors{{1.0f, 1.0f, 1.0f, 1.0f}, {1.0f, 0.82f, 0.4f, 1.0f}};
    int pieceCount = 90;
    float seconds = 3.0f;           // game seconds from the level's end until the last falls
    float coinCountSeconds = 1.0f;  // the coins earned count up over this, from 0
};

struct EffectSettings
{
    HitFlash::Look hit{{1.0f, 1.0f, 1.0f, 0.85f}, 0.18f, 1.18f, 0.22f};
    int hitBurstCount = 12;  // sparks of each theme colour where a shot paints
    HitFlash::Look fail{{1.0f, 0.12f, 0.2f, 1.0f}, 0.9f, 1.1f, 0.3f};
    CameraShake::Strength failShake{0.16f, 0.35f};
    HitFlash::Look tier{{1.0f, 1.0f, 1.0f, 0.7f}, 0.3f, 1.08f, 0.3f};
    int tierBurstCount = 36;  // particles of each theme colour
    CameraShake::Strength tierShake{0.05f, 0.25f};
    int stageBurstCount = 80;
    CameraShake::Strength stageShake{0.14f, 0.45f};
    ShotEffectSettings shot;
    CelebrationSettings celebration;

    // Reads the section's keys that are present; errors name the key and stay in `content`.
    static void Read(ContentFile& content, EffectSettings& out);
};

}  // namespace spinshot
