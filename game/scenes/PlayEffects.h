// Puts the answers to play into the game scene: StageEffects with its HitFlash and the reused
// burst emitters of cleared tiers and stages, the camera's shake, and the tank's ShotKick with
// its muzzle emitters. The game scene's builder calls AddToScene once the camera and the tank
// exist.
#pragma once

#include "engine/render/Material.h"

#include <glm/vec3.hpp>

#include <memory>

namespace spinshot {

class World;
struct EffectSettings;

class PlayEffects
{
public:
    static constexpr const char* kObjectName = "StageEffects";

    struct Materials
    {
        MaterialRef paint;   // the theme's segment colour
        MaterialRef accent;  // the theme's second colour
    };

    // `effectPlacement` is the hit ring's stored placement, which the stages move.
    static void AddToScene(World& world, const EffectSettings& settings, const Materials& materials,
                           std::shared_ptr<glm::vec3> effectPlacement);
};

}  // namespace spinshot
