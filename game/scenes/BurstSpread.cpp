#include "game/scenes/BurstSpread.h"

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace spinshot {

void BurstSpread::Update()
{
    float dt = Time::DeltaTime();
    age += dt;
    // A lifetime of zero or less (a bad scene value) shows the burst as already over.
    float remaining = lifetimeSeconds > 0.0f ? std::max(0.0f, 1.0f - age / lifetimeSeconds) : 0.0f;
    for (Transform* particle : GetTransform().Children()) {
        glm::vec3 offset = particle->LocalPosition();
        float distance = glm::length(offset);
        if (distance > 0.0f)
            particle->SetLocalPosition(offset + offset / distance * (spreadSpeed * dt));
        particle->SetLocalScale(glm::vec3(remaining));
    }
}

}  // namespace spinshot
