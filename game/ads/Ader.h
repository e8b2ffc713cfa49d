// Asks for an interstitial at a fixed interval of real time for as long as the game runs. The
// scene set-up places it; the run's first copy stays across scene loads, later ones remove
// themselves.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace spinshot {

class Ader final : public Component
{
public:
    float interval = 120.0f;  // seconds of real time between two requests; read at each wait

    void Start() override;

private:
    Routine IntervalRoutine();

    static inline Handle<Ader> instance;
};

}  // namespace spinshot
