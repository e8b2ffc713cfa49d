// The single shooter of the game scene: while a press lasts it fires one projectile at once and
// then one a second, as long as the play is open to shots (see ShotAllowed), and it moves every
// projectile in flight straight ahead each physics step. Tap starts and stops the firing.
#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "game/core/Singleton.h"

#include <cstddef>
#include <vector>

namespace spinshot {

class ShotKick;
class TankTurret;

class ShootingPlayer final : public Singleton<ShootingPlayer>
{
public:
    Template projectileTemplate;  // the projectile, carrying a Bullet
    Handle<TankTurret> turret;    // the shown tank model's; replaced when another model is shown
    Handle<ShotKick> kick;        // the muzzle flash and recoil of every shot, when set
    float speed = 20.0f;          // projectile speed, world units per second

    // Hides the start screen (only the first call acts) and runs the fire routine's next step
    // at once: a stopped routine carries on after its wait, so every press fires at once when
    // firing is allowed, with no minimum interval between taps.
    void StartFiring();
    void StopFiring();

    // A shot may leave now: the tank stands at a stage not yet cleared, facing its tower, whose
    // towers have risen, the game is not paused, and neither the second-chance offer, a
    // completed level, the menu popup, the shop nor a full-screen ad covers the play.
    bool ShotAllowed() const;

    // Projectiles fired and not yet dropped from the flight list; a gone one is dropped on a
    // later physics step, at most one per step.
    std::size_t LiveProjectileCount() const { return liveProjectiles.size(); }

    void Awake() override;
    void FixedUpdate() override;

private:
    // Fires when allowed, then waits 1 s of game time, forever. Kept in fireRoutine and
    // reused for every press; it cannot be rewound.
    Routine FireRoutine();
    void FireOnce();

    std::vector<Handle<GameObject>> liveProjectiles;
    Routine fireRoutine;
};

}  // namespace spinshot
