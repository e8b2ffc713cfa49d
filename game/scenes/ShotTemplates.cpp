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
#include "game/scenes/BurstSpread.h"
#include "game/scenes/Layers.h"
#include "game/shooting/Bullet.h"

#include <glm/glm.hpp>

#include <cassert>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>

namespace spinshot {

namespace {

constexpr int kProjectileSides = 10;
constexpr int kProjectileRings = 6;
constexpr int kParticleSides = 4;
constexpr int kParticleRings = 2;
constexpr float kParticleRadius = 0.06f;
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

// Particle directions: a ring of the burst's count, tilted up and down in turn.
glm::vec3 ParticleDirection(int index)
{
    float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(index) /
                  static_cast<float>(ShotTemplates::kBurstParticleCount);
    float tilt = index % 2 == 0 ? 0.5f : -0.5f;
    return glm::normalize(glm::vec3(std::cos(angle), tilt, std::sin(angle)));
}

}  // namespace

void ShotTemplates::Register(World& world, const MaterialRef& paint, const MaterialRef& fail)
{
    assert(paint != nullptr && fail != nullptr && "shots need a paint and a fail material");
    MeshRef projectileMesh = Shared(
        MeshFactory::Sphere(kProjectileSides, kProjectileRings, kProjectileRadius), "projectile");
    MeshRef particleMesh =
        Shared(MeshFactory::Sphere(kParticleSides, kParticleRings, kParticleRadius), "particle");
    MeshRef ringMesh = Shared(MeshFactory::RingSector(kRingInnerRadius, kRingOuterRadius, 0.0f,
                                                      360.0f, 0.0f, kRingThickness, kRingSteps),
                              "hit ring");

    world.RegisterTemplate(kHitEffectName, [particleMesh, paint](World& w) -> GameObject& {
        GameObject& burst = w.CreateObject(kHitEffectName);
        burst.AddComponent<BurstSpread>();
        for (int i = 0; i < kBurstParticleCount; ++i) {
            GameObject& particle =
                GameObject::Create("Particle" + std::to_string(i), &burst.GetTransform());
            particle.GetTransform().SetLocalPosition(ParticleDirection(i) * kBurstParticleOffset);
            AddLook(particle, particleMesh, paint);
        }
        return burst;
    });

    world.RegisterTemplate(kEffectName, [ringMesh, paint](World& w) -> GameObject& {
        GameObject& ring = w.CreateObject(kEffectName);
        ring.GetTransform().SetLocalPosition(kEffectPosition);
        AddLook(ring, ringMesh, paint);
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
