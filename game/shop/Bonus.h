// A coin pickup standing in the level: it turns about its own up axis, and the first object to
// enter its trigger adds its coins to MoneyController, spawns the effect and removes the pickup.
// Which objects can enter is up to the scene's collision layers.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace spinshot {

class Bonus final : public Component
{
public:
    // Seconds of game time the spawned effect copy lives.
    static constexpr float kEffectSeconds = 2.0f;

    int money = 0;       // coins this pickup gives
    Template effect;     // spawned at the pickup when it is collected; may be unset
    float speed = 3.0f;  // turns 10 x speed degrees per second; negative turns the other way

    void Update() override;
    void OnTriggerEnter(const Collision& collision) override;

private:
    bool collected = false;
};

}  // namespace spinshot
