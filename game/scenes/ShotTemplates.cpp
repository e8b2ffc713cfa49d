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
#include "game/scenes/Layers.h"
#include "game/shooting/Bullet.h"

#include <cassert>
#include <memory>
#include <string>

namespace spinshot {

namespace {

constexpr int kProjectileSides = 10;
constexpr int kProjectileRings = 6;
// Sparks leave the ring flat and outward and fade out well before the ring goes.
constexpr int kRingSparkCount = 24;
constexpr float kRingSparkSpeed = 1.5f;
constexpr float kRingSparkSeconds = 0.6f;
constexpr float kRingSparkSize = 0.08f;
constexpr float kRingInnerRadius = 0.9f;
constexpr float kRingOuterRadius = 1.2f;
constexpr float kRingThickness = 0.02f;
constexpr int kRingSteps = 24;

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

}  // namespace

void ShotTemplates::Register(World& world, const MaterialRef& paint, const MaterialRef& fail)
{
    assert(paint != nullptr && fail != nullptr && "shots need a paint and a fail material");
    MeshRef projectileMesh = Shared(
        MeshFactory::Sphere(kProjectileSides, kProjectileRings, kProjectileRadius), "projectile");
    MeshRef ringMesh = Shared(MeshFactory::RingSector(kRingInnerRadius, kRingOuterRadius, 0.0f,
                                                      360.0f, 0.0f, kRingThickness, kRingSteps),
                              "hit ring");

    world.RegisterTemplate(kHitEffectName, [paint](World& w) -> GameObject& {
        GameObject& burst = w.CreateObject(kHitEffectName);
        ParticleSystem& particles = burst.AddComponent<ParticleSystem>();
        particles.maxParticles = kBurstParticleCount;
        particles.bursts = {{0.0f, kBurstParticleCount}};
        particles.lifetimeSeconds = kBurstSeconds;
        particles.minSpeed = particles.maxSpeed = kBurstSpeed;
        particles.emitRadius = kBurstParticleOffset;
        particles.startSize = kBurstParticleSize;
        particles.sizeOverLife = Curve::Linear(1.0f, 0.0f);
        particles.material = paint;
        return burst;
    });

    world.RegisterTemplate(kEffectName, [ringMesh, paint](World& w) -> GameObject& {
        GameObject& ring = w.CreateObject(kEffectName);
        ring.GetTransform().SetLocalPosition(kEffectPosition);
        AddLook(ring, ringMesh, paint);
        ParticleSystem& sparks = ring.AddComponent<ParticleSystem>();
        sparks.maxParticles = kRingSparkCount;
        sparks.bursts = {{0.0f, kRingSparkCount}};
        sparks.lifetimeSeconds = kRingSparkSeconds;
        sparks.spreadDegrees = sparks.innerSpreadDegrees = 90.0f;
        sparks.emitRadius = 0.5f * (kRingInnerRadius + kRingOuterRadius);
        sparks.minSpeed = sparks.maxSpeed = kRingSparkSpeed;
        sparks.startSize = kRingSparkSize;
        sparks.endColor = Color(1.0f, 1.0f, 1.0f, 0.0f);
        sparks.material = paint;
        return ring;
    });

    world.RegisterTemplate(kProjectileName, [projectileMesh, paint, fail](World& w) -> GameObject& {
        GameObject& projectile = w.CreateObject(kProjectileName);
        AddLook(projectile, projectileMesh, paint);
        Collider& collider = projectile.AddComponent<Collider>();
        collider.shape = CollisionShape::Sphere(kProjectileRadius);
        collider.layer = kProjectileLayer;
        collider.swept = true;  // a step moves 0.4 units at speed 20, more than a thin wall
        Bullet& bullet = projectile.AddComponent<Bullet>();
        bullet.paintMaterial = paint;
        bullet.failMaterial = fail;
        // Looked up at every spawn, so a later registration of the effects is the one used.
        bullet.hitEffect = w.GetTemplate(kHitEffectName);
        bullet.effect = w.GetTemplate(kEffectName);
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
