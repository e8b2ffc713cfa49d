#include "game/scenes/ShotTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/art/ScalePulse.h"
#include "game/scenes/Layers.h"
#include "game/scenes/SceneLayout.h"
#include "game/shooting/Bullet.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <memory>
#include <string>

namespace spinshot {

namespace {

using L = SceneLayout;

constexpr int kProjectileSides = 10;
constexpr int kProjectileRings = 6;
// The ring lies just outside the tiers and spreads out over the walls; its sparks leave it
// flat and outward and fade out well before the ring's copy goes.
constexpr float kRingInnerRadius = L::kTierOuterRadius + 0.05f;
constexpr float kRingOuterRadius = L::kTierOuterRadius + 0.2f;
constexpr float kRingThickness = 0.02f;
constexpr int kRingSteps = 32;
constexpr float kRingSpreadScale = 1.5f;
constexpr float kRingSpreadSeconds = 0.3f;
constexpr int kRingSparkCount = 24;
constexpr float kRingSparkSpeed = 2.5f;
constexpr float kRingSparkSeconds = 0.45f;
constexpr float kRingSparkSize = 0.1f;
constexpr Color kFadedWhite{1.0f, 1.0f, 1.0f, 0.0f};

MeshRef Shared(Mesh mesh, std::string name)
{
    mesh.name = std::move(name);
    return std::make_shared<Mesh>(std::move(mesh));
}

void AddLook(GameObject& object, const MeshRef& mesh, const MaterialRef& material)
{
    object.AddComponent<MeshFilter>().mesh = mesh;
    MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
    renderer.material = material;
    renderer.castShadows = false;
}

// Sparks thrown out in every direction at once, falling and shrinking to nothing.
GameObject& BuildHitEffect(World& world, const ShotTemplates::Looks& looks)
{
    GameObject& burst = world.CreateObject(ShotTemplates::kHitEffectName);
    ParticleSystem& sparks = burst.AddComponent<ParticleSystem>();
    sparks.maxParticles = std::max(looks.burstCount, 1);
    sparks.bursts = {{0.0f, looks.burstCount}};
    sparks.lifetimeSeconds = ShotTemplates::kBurstSeconds;
    sparks.minSpeed = ShotTemplates::kBurstMinSpeed;
    sparks.maxSpeed = ShotTemplates::kBurstMaxSpeed;
    sparks.emitRadius = ShotTemplates::kBurstParticleOffset;
    sparks.gravity = {0.0f, ShotTemplates::kBurstGravity, 0.0f};
    sparks.startSize = ShotTemplates::kBurstParticleSize;
    sparks.sizeOverLife = Curve::Linear(1.0f, 0.0f);
    sparks.material = looks.paint;
    return burst;
}

GameObject& BuildRing(World& world, const MeshRef& ringMesh, const ShotTemplates::Looks& looks)
{
    GameObject& ring = world.CreateObject(ShotTemplates::kEffectName);
    ring.GetTransform().SetLocalPosition(
        looks.effectPlacement != nullptr ? *looks.effectPlacement : ShotTemplates::kEffectPosition);
    AddLook(ring, ringMesh, looks.paint);
    ScalePulse& pulse = ring.AddComponent<ScalePulse>();
    pulse.toScale = kRingSpreadScale;
    pulse.seconds = kRingSpreadSeconds;
    ParticleSystem& sparks = ring.AddComponent<ParticleSystem>();
    sparks.maxParticles = kRingSparkCount;
    sparks.bursts = {{0.0f, kRingSparkCount}};
    sparks.lifetimeSeconds = kRingSparkSeconds;
    sparks.spreadDegrees = sparks.innerSpreadDegrees = 90.0f;
    sparks.emitRadius = 0.5f * (kRingInnerRadius + kRingOuterRadius);
    sparks.minSpeed = sparks.maxSpeed = kRingSparkSpeed;
    sparks.startSize = kRingSparkSize;
    sparks.endColor = kFadedWhite;
    sparks.material = looks.paint;
    return ring;
}

// A short comet tail: particles left along the way the projectile flew, fading and shrinking.
void AddTrail(GameObject& projectile, const ShotTemplates::Looks& looks)
{
    const ShotEffectSettings& shot = looks.shot;
    if (shot.trailPerSecond <= 0.0f || shot.trailSize <= 0.0f)
        return;
    GameObject& trail = GameObject::Create(ShotTemplates::kTrailName, &projectile.GetTransform());
    ParticleSystem& particles = trail.AddComponent<ParticleSystem>();
    particles.maxParticles =
        static_cast<int>(std::ceil(shot.trailPerSecond * shot.trailSeconds)) + 2;
    particles.emitPerSecond = shot.trailPerSecond;
    particles.lifetimeSeconds = shot.trailSeconds;
    particles.minSpeed = particles.maxSpeed = 0.0f;
    particles.startSize = shot.trailSize;
    particles.sizeOverLife = Curve::Linear(1.0f, 0.2f);
    particles.startColor = Color(1.0f, 1.0f, 1.0f, 0.9f);
    particles.endColor = kFadedWhite;
    particles.material = looks.paint;
}

}  // namespace

void ShotTemplates::Register(World& world, const Looks& looks)
{
    assert(looks.paint != nullptr && looks.fail != nullptr &&
           "shots need a paint and a fail material");
    MeshRef projectileMesh = Shared(
        MeshFactory::Sphere(kProjectileSides, kProjectileRings, kProjectileRadius), "projectile");
    MeshRef ringMesh = Shared(MeshFactory::RingSector(kRingInnerRadius, kRingOuterRadius, 0.0f,
                                                      360.0f, 0.0f, kRingThickness, kRingSteps),
                              "hit ring");

    world.RegisterTemplate(kHitEffectName,
                           [looks](World& w) -> GameObject& { return BuildHitEffect(w, looks); });
    world.RegisterTemplate(kEffectName, [ringMesh, looks](World& w) -> GameObject& {
        return BuildRing(w, ringMesh, looks);
    });
    world.RegisterTemplate(kProjectileName, [projectileMesh, looks](World& w) -> GameObject& {
        GameObject& projectile = w.CreateObject(kProjectileName);
        AddLook(projectile, projectileMesh, looks.paint);
        Collider& collider = projectile.AddComponent<Collider>();
        collider.shape = CollisionShape::Sphere(kProjectileRadius);
        collider.layer = kProjectileLayer;
        collider.swept = true;  // a step moves 0.4 units at speed 20, more than a thin wall
        Bullet& bullet = projectile.AddComponent<Bullet>();
        bullet.paintMaterial = looks.paint;
        bullet.failMaterial = looks.fail;
        // Looked up at every spawn, so a later registration of the effects is the one used.
        bullet.hitEffect = w.GetTemplate(kHitEffectName);
        bullet.effect = w.GetTemplate(kEffectName);
        AddTrail(projectile, looks);
        return projectile;
    });

    if (PhysicsSystem* physics = world.Service<PhysicsSystem>())
        SetLayerCollisions(physics->Collisions());
    else
        Log::Debug("ShotTemplates: no physics yet; its creator sets the shot layer pairs");
}

void ShotTemplates::SetLayerCollisions(CollisionWorld& collisions)
{
    collisions.SetLayerCollision(kProjectileLayer, kProjectileLayer, false);
    collisions.SetLayerCollision(kProjectileLayer, kPlayerLayer, false);
}

}  // namespace spinshot
