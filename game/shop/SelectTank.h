// Shows the chosen skin on the player's tank: swaps the visible model for a copy of the skin's
// model and hands its turret to the shooter and its animations to the mover. Sits on the tank
// object beside ShootingPlayer; the shop's select button calls ShowTank.
#pragma once

#include "engine/core/Handle.h"
#include "engine/core/World.h"
#include "game/core/Singleton.h"

#include <vector>

namespace spinshot {

class SelectTank final : public Singleton<SelectTank>
{
public:
    Handle<GameObject> currentModel;
    float modelScale = 1.0f;
    float modelHeight = -0.4f;
    std::vector<Template> models;  // of skin N at position N

    // Shows the skin saved as "CurrentSkin" when it is owned and has a model, so the tank a
    // player chose stays after a reload or a restart.
    void Start() override;

    void ShowTank(int index);
};

}  // namespace spinshot
