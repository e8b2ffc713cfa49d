#include "game/scenes/CelebrationTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"

namespace spinshot {

namespace {

constexpr float kSpreadDegrees = 35.0f;
constexpr float kMinSpeed = 4.0f;  // world units per second
constexpr float kMaxSpeed = 7.0f;
constexpr float kGravity = -6.0f;  // world units per second squared: the sparks fall back
constexpr float kStartSize = 0.15f;
constexpr Color kGold{1.0f, 0.84f, 0.2f, 1.0f};
constexpr Color kFadedOrange{1.0f, 0.45f, 0.1f, 0.0f};

}  // namespace

void CelebrationTemplate::Register(World& world)
{
    world.RegisterTemplate(kName, [](World& w) -> GameObject& {
        GameObject& celebration = w.CreateObject(kName);
        ParticleSystem& sparks = celebration.AddComponent<ParticleSystem>();
        sparks.maxParticles = kBurstCount * kParticlesPerBurst;
        for (int i = 0; i < kBurstCount; ++i)
            sparks.bursts.push_back(
                {static_cast<float>(i) * kBurstIntervalSeconds, kParticlesPerBurst});
        sparks.lifetimeSeconds = kParticleSeconds;
        sparks.spreadDegrees = kSpreadDegrees;
        sparks.minSpeed = kMinSpeed;
        sparks.maxSpeed = kMaxSpeed;
        sparks.gravity = {0.0f, kGravity, 0.0f};
        sparks.startSize = kStartSize;
        sparks.sizeOverLife = Curve::Linear(1.0f, 0.3f);
        sparks.startColor = kGold;
        sparks.endColor = kFadedOrange;
        return celebration;
    });
}

}  // namespace spinshot
