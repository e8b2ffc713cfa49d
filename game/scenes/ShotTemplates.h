// The recipes a shot spawns: the projectile, the particle burst where it hits and the ring
// flash (with sparks) of every hit. GameScene::Register calls Register before any shot.
#pragma once

#include "engine/render/Material.h"

#include <glm/vec3.hpp>

namespace spinshot {

class CollisionWorld;
class World;

class ShotTemplates
{
public:
    static constexpr const char* kProjectileName = "Projectile";
    static constexpr const char* kHitEffectName = "HitEffect";
    static constexpr const char* kEffectName = "Effect";

    static constexpr float kProjectileRadius = 0.15f;  // world units
    // The burst where a projectile hits: its particles fly out in every direction from a
    // little off the hit point and shrink to nothing over its life.
    static constexpr int kBurstParticleCount = 8;
    static constexpr float kBurstParticleOffset = 0.1f;  // world units from the burst's origin
    static constexpr float kBurstSpeed = 2.5f;           // world units per second
    static constexpr float kBurstSeconds = 2.0f;
    static constexpr float kBurstParticleSize = 0.12f;  // world units across at the start
    // Where the ring flash of a hit appears, in world space (it is spawned without a parent).
    static constexpr glm::vec3 kEffectPosition{0.0f, 0.05f, 0.0f};

    // Registers the three recipes under the names above, replacing any earlier ones (a
    // Template value taken from an earlier registration must not be spawned again), and,
    // when the world already has physics, the layer pairs below. `paint` colours the
    // projectile and its burst and is what it paints with: pass the material pre-painting
    // uses (the theme's segment material), so that pre-painted segments count as painted.
    // `fail` is handed to Flash after a failed hit.
    static void Register(World& world, const MaterialRef& paint, const MaterialRef& fail);
    // Shots pass through each other and through the player's tank. The platform layer calls
    // it when it creates physics after the templates were registered.
    static void SetLayerCollisions(CollisionWorld& collisions);
};

}  // namespace spinshot
