#include "game/scenes/ShotTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Mesh.h"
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

constexpr int kProjectileSubdivisions = 2;
constexpr float kParticleRadius = 0.06f;
constexpr float kRingInnerRadius = 0.9f;
constexpr float kRingOuterRadius = 1.2f;
constexpr int kRingSegments = 24;

void AddSubdivided(Mesh& mesh, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                   float radius, int depth)
{
    if (depth == 0) {
        mesh.AddTriangle(a * radius, b * radius, c * radius);
        return;
    }
    glm::vec3 ab = glm::normalize(a + b);
    glm::vec3 bc = glm::normalize(b + c);
    glm::vec3 ca = glm::normalize(c + a);
    AddSubdivided(mesh, a, ab, ca, radius, depth - 1);
    AddSubdivided(mesh, ab, b, bc, radius, depth - 1);
    AddSubdivided(mesh, ca, bc, c, radius, depth - 1);
    AddSubdivided(mesh, ab, bc, ca, radius, depth - 1);
}

// A low-poly sphere about the origin: an octahedron split `subdivisions` times, flat shaded.
MeshRef MakeSphere(std::string name, float radius, int subdivisions)
{
    auto mesh = std::make_shared<Mesh>();
    mesh->name = std::move(name);
    for (float sx : {1.0f, -1.0f})
        for (float sy : {1.0f, -1.0f})
            for (float sz : {1.0f, -1.0f}) {
                glm::vec3 x(sx, 0.0f, 0.0f);
                glm::vec3 y(0.0f, sy, 0.0f);
                glm::vec3 z(0.0f, 0.0f, sz);
                // An odd count of mirrored axes turns the face inside out; swap to keep the
                // winding counter-clockwise from outside.
                if (sx * sy * sz > 0.0f)
                    AddSubdivided(*mesh, x, y, z, radius, subdivisions);
                else
                    AddSubdivided(*mesh, x, z, y, radius, subdivisions);
            }
    return mesh;
}

// A flat ring in the horizontal plane, facing up.
MeshRef MakeRing(std::string name, float innerRadius, float outerRadius, int segments)
{
    auto mesh = std::make_shared<Mesh>();
    mesh->name = std::move(name);
    auto at = [](float radius, float angle) {
        return glm::vec3(radius * std::cos(angle), 0.0f, radius * std::sin(angle));
    };
    float step = 2.0f * std::numbers::pi_v<float> / static_cast<float>(segments);
    for (int i = 0; i < segments; ++i) {
        float a0 = step * static_cast<float>(i);
        float a1 = step * static_cast<float>(i + 1);
        mesh->AddQuad(at(innerRadius, a0), at(innerRadius, a1), at(outerRadius, a1),
                      at(outerRadius, a0));
    }
    return mesh;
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
    MeshRef projectileMesh = MakeSphere("projectile", kProjectileRadius, kProjectileSubdivisions);
    MeshRef particleMesh = MakeSphere("particle", kParticleRadius, 0);
    MeshRef ringMesh = MakeRing("hit ring", kRingInnerRadius, kRingOuterRadius, kRingSegments);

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
