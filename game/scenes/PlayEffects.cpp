#include "game/scenes/PlayEffects.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "game/gameflow/CameraShake.h"
#include "game/gameflow/StageCamera.h"
#include "game/gameflow/StageEffects.h"
#include "game/scenes/SceneLayout.h"
#include "game/settings/EffectSettings.h"
#include "game/shooting/ShootingPlayer.h"
#include "game/shooting/ShotKick.h"
#include "game/tower/HitFlash.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>

namespace spinshot {

namespace {

constexpr Color kFaded{1.0f, 1.0f, 1.0f, 0.0f};

// What one kind of burst looks like; every emitter of it differs only in its colour.
struct BurstShape
{
    float spreadDegrees;
    float innerSpreadDegrees;
    float minSpeed;
    float maxSpeed;
    float gravity;
    float seconds;
    float size;
    int overlaps;  // bursts of this kind that may fly at once
};

// A hit adds sparks of the theme's second colour to the shot's own, smaller and faster, and a
// white flash at the point, gone in a blink; shots come four times a second at most.
constexpr BurstShape kHitAccent{180.0f, 0.0f, 2.6f, 6.5f, -6.0f, 0.6f, 0.12f, 4};
constexpr BurstShape kHitFlash{0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.12f, 0.7f, 2};
constexpr float kHitAccentShare = 0.5f;
// A tier's burst goes out around the tower, level and a little up and down; a stage's rises
// as a fountain over it and falls back.
constexpr BurstShape kTierBurst{115.0f, 55.0f, 3.0f, 6.5f, -5.0f, 0.8f, 0.16f, 2};
constexpr BurstShape kStageBurst{45.0f, 0.0f, 4.5f, 9.0f, -9.0f, 1.1f, 0.17f, 1};
// Muzzle: a bright flash that barely moves, and sparks thrown forward in a narrow cone.
constexpr float kMuzzleFlashSpeed = 1.5f;
constexpr float kMuzzleSparkSpread = 18.0f;
constexpr float kMuzzleSparkMinSpeed = 4.0f;
constexpr float kMuzzleSparkMaxSpeed = 8.0f;
constexpr float kMuzzleSparkSize = 0.08f;
constexpr float kMuzzleSparkSeconds = 0.18f;
constexpr int kMuzzleOverlaps = 3;  // shots whose muzzle particles may still fly

ParticleSystem& Emitter(GameObject& parent, std::string name)
{
    GameObject& object = GameObject::Create(std::move(name), &parent.GetTransform());
    ParticleSystem& emitter = object.AddComponent<ParticleSystem>();
    emitter.playOnAwake = false;
    return emitter;
}

ParticleSystem& BurstEmitter(GameObject& parent, std::string name, const BurstShape& shape,
                             int count, const MaterialRef& tint)
{
    ParticleSystem& emitter = Emitter(parent, std::move(name));
    emitter.maxParticles = std::max(1, count * shape.overlaps);
    emitter.spreadDegrees = shape.spreadDegrees;
    emitter.innerSpreadDegrees = shape.innerSpreadDegrees;
    emitter.minSpeed = shape.minSpeed;
    emitter.maxSpeed = shape.maxSpeed;
    emitter.gravity = {0.0f, shape.gravity, 0.0f};
    emitter.lifetimeSeconds = shape.seconds;
    emitter.startSize = shape.size;
    emitter.sizeOverLife = Curve::Linear(1.0f, 0.2f);
    emitter.endColor = kFaded;
    emitter.material = tint;
    return emitter;
}

// One emitter per colour, each emitting `count`.
StageEffects::Burst MakeBurst(GameObject& parent, const char* name, const BurstShape& shape,
                              int count, std::initializer_list<MaterialRef> tints)
{
    StageEffects::Burst burst;
    int index = 0;
    for (const MaterialRef& tint : tints)
        burst.push_back({Handle<ParticleSystem>(BurstEmitter(parent, name + std::to_string(index++),
                                                             shape, count, tint)),
                         count});
    return burst;
}

void AddShotKick(World& world, GameObject& effects, const ShotEffectSettings& shot,
                 const MaterialRef& paint)
{
    ShootingPlayer* shooter = world.FindObjectOfType<ShootingPlayer>();
    assert(shooter != nullptr && "the tank is built before its effects");
    if (shooter == nullptr)
        return;
    ShotKick& kick = shooter->GetGameObject().AddComponent<ShotKick>();
    kick.recoilDistance = shot.recoilDistance;
    kick.recoilSeconds = shot.recoilSeconds;
    kick.sparkCount = shot.sparkCount;

    ParticleSystem& flash = Emitter(effects, "MuzzleFlash");
    flash.maxParticles = kick.flashCount * kMuzzleOverlaps;
    flash.spreadDegrees = 0.0f;
    flash.minSpeed = flash.maxSpeed = kMuzzleFlashSpeed;
    flash.lifetimeSeconds = shot.muzzleSeconds;
    flash.startSize = shot.muzzleSize;
    flash.sizeOverLife = Curve::Linear(1.0f, 0.3f);
    flash.startColor = shot.muzzleColor;
    flash.endColor = Color(shot.muzzleColor.r, shot.muzzleColor.g, shot.muzzleColor.b, 0.0f);
    kick.flash = Handle<ParticleSystem>(flash);

    ParticleSystem& sparks = Emitter(effects, "MuzzleSparks");
    sparks.maxParticles = std::max(1, shot.sparkCount * kMuzzleOverlaps);
    sparks.spreadDegrees = kMuzzleSparkSpread;
    sparks.minSpeed = kMuzzleSparkMinSpeed;
    sparks.maxSpeed = kMuzzleSparkMaxSpeed;
    sparks.lifetimeSeconds = kMuzzleSparkSeconds;
    sparks.startSize = kMuzzleSparkSize;
    sparks.sizeOverLife = Curve::Linear(1.0f, 0.0f);
    sparks.startColor = shot.muzzleColor;
    sparks.endColor = kFaded;
    sparks.material = paint;
    kick.sparks = Handle<ParticleSystem>(sparks);
    shooter->kick = Handle<ShotKick>(kick);
}

}  // namespace

void PlayEffects::AddToScene(World& world, const EffectSettings& settings,
                             const Materials& materials, std::shared_ptr<glm::vec3> effectPlacement)
{
    GameObject& object = world.CreateObject(kObjectName);
    HitFlash& flash = object.AddComponent<HitFlash>();
    StageEffects& effects = object.AddComponent<StageEffects>();
    effects.flash = Handle<HitFlash>(flash);
    effects.hitLook = settings.hit;
    effects.failLook = settings.fail;
    effects.tierLook = settings.tier;
    effects.failShake = settings.failShake;
    effects.tierShake = settings.tierShake;
    effects.stageShake = settings.stageShake;
    effects.effectPlacement = std::move(effectPlacement);
    effects.firingHeight = SceneLayout::kMuzzleHeight;
    int accents = static_cast<int>(std::lround(kHitAccentShare * settings.hitBurstCount));
    effects.hitBurst = {
        {Handle<ParticleSystem>(
             BurstEmitter(object, "HitAccent", kHitAccent, accents, materials.accent)),
         accents},
        {Handle<ParticleSystem>(BurstEmitter(object, "HitFlash", kHitFlash, 1, nullptr)), 1}};
    effects.tierBurst = MakeBurst(object, "TierBurst", kTierBurst, settings.tierBurstCount,
                                  {materials.paint, materials.accent});
    effects.stageBurst = MakeBurst(object, "StageBurst", kStageBurst, settings.stageBurstCount,
                                   {materials.paint, materials.accent});

    // After StageCamera on the camera's object: the shake goes on over its placement.
    if (StageCamera* camera = world.FindObjectOfType<StageCamera>())
        effects.shake = Handle<CameraShake>(camera->GetGameObject().AddComponent<CameraShake>());
    AddShotKick(world, object, settings.shot, materials.paint);
}

}  // namespace spinshot
