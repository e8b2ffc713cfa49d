// A tank model's moving parts and clips: the guns kick back and the hull rocks on "attack",
// the wheels turn and the hull bobs while "isRun". TankSkins calls Add once per skin model.
#pragma once

#include "engine/render/Mesh.h"

#include <glm/vec3.hpp>

#include <span>

namespace spinshot {

class GameObject;

class TankAnimations
{
public:
    static constexpr float kRecoilSeconds = 0.25f;
    static constexpr float kRecoilDistance = 0.08f;     // units the barrel slides back
    static constexpr float kRecoilPeakSeconds = 0.04f;  // the kick is quick, the return slow
    static constexpr float kRecoilRockDegrees = -1.5f;  // the hull's nose lifts
    static constexpr float kRunLoopSeconds = 0.5f;
    // A readable pace rather than the rolling rate: at the tank's speed the small wheels would
    // spin 16 times a second and strobe.
    static constexpr float kWheelDegreesPerSecond = 720.0f;
    static constexpr float kBobHeight = 0.01f;  // units the hull rises, twice per loop

    // Puts a road wheel object of `wheelMesh` under "Tracks" at each of `wheelCentres` (in the
    // tracks' frame), in the tracks' material, and gives the tank's Animator (with the bool
    // "isRun" and the trigger "attack") a "Drive" layer (Idle, Run) and a "Fire" layer (Ready,
    // Recoil). The clips move the guns (the turret's children named "Barrel..."), the hull and
    // the wheels only: the turret, and so the muzzle that shots leave from, never moves.
    static void Add(GameObject& tank, std::span<const glm::vec3> wheelCentres,
                    const MeshRef& wheelMesh);
    // The starting tank's wheels: GameModels::TankWheel at GameModels::kTankWheelCentres.
    static void Add(GameObject& tank);
};

}  // namespace spinshot
