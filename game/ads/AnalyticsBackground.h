// Starts the analytics SDK when its scene starts, at every start of a scene that holds it; the
// SDK keeps one session per run.
#pragma once

#include "engine/core/Component.h"

namespace spinshot {

class AnalyticsBackground final : public Component
{
public:
    void Start() override;
};

}  // namespace spinshot
