// The recipes a shot spawns: the projectile with its trail, the burst where it hits and the
// ring of every hit, which spreads around the stage's tower at the firing height. GameScene
// calls Register before any shot.
#pragma once

#include "engine/render/Material.h"
#include "game/settings/EffectSettings.h"

#include <glm/vec3.hpp>

#include <memory>

namespace spinshot {

class CollisionWorld;
class World;

class ShotTemplates
{
public:
    static constexpr const char* kProjectileName = "Projectile";
    static constexpr const char* kHitEffectName = "HitEffect";
    static constexpr const char* kEffectName = "Effect";
    static constexpr const char* kTrailName = "Trail";

    static constexpr float kProjectileRadius = 0.15f;  // world units
    // The burst where a projectile hits: sparks in the paint fly out in every direction from a
    // little off the hit point, fall, and shrink to nothing over their life. (StageEffects
    // adds the theme's second colour and a white flash from emitters it reuses.)
    static constexpr float kBurstParticleOffset = 0.1f;  // world units from the burst's origin
    static constexpr float kBurstMinSpeed = 2.0f;        // world units per second
    static constexpr float kBurstMaxSpeed = 5.0f;
    static constexpr float kBurstGravity = -6.0f;  // world units per second squared
    static constexpr float kBurstSeconds = 0.6f;
    static constexpr float kBurstParticleSize = 0.17f;  // world units across at the start
    // Where the ring of a hit appears, in world space (it is spawned without a parent), until a
    // stage places it.
    static constexpr glm::vec3 kEffectPosition{0.0f, 0.05f, 0.0f};

    struct Looks
    {
        // Colours the projectile, its trail and the burst, and is what it paints with: pass
        // the material pre-painting uses (the theme's segment material), so that pre-painted
        // segments count as painted.
        MaterialRef paint;
        MaterialRef fail;  // handed to Flash after a failed hit
        int burstCount = 12;
        ShotEffectSettings shot;
        // The ring's placement, read at every spawn; kEffectPosition when unset.
        std::shared_ptr<const glm::vec3> effectPlacement;
    };

    // Registers the three recipes under the names above, replacing any earlier ones (a
    // Template value taken from an earlier registration must not be spawned again), and,
    // when the world already has physics, the layer pairs below.
    static void Register(World& world, const Looks& looks);
    static void Register(World& world, const MaterialRef& paint, const MaterialRef& fail)
    {
        Looks looks;
        looks.paint = paint;
        looks.fail = fail;
        Register(world, looks);
    }
    // Shots pass through each other and through the player's tank. The platform layer calls
    // it when it creates physics after the templates were registered.
    static void SetLayerCollisions(CollisionWorld& collisions);
};

}  // namespace spinshot
