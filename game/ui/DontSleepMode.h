// Keeps the device's screen from dimming and locking while the game runs: when its scene
// starts it switches the device's screen saver off. Nothing else calls it.
#pragma once

#include "engine/core/Component.h"

namespace spinshot {

class DontSleepMode final : public Component
{
public:
    void Start() override;
};

}  // namespace spinshot
