#include "game/art/ScalePulse.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace spinshot {

void ScalePulse::Awake()
{
    startScale = GetTransform().LocalScale();
}

void ScalePulse::Update()
{
    if (Finished())
        return;
    ageSeconds += Time::DeltaTime();
    if (Finished()) {
        if (MeshRenderer* renderer = GetGameObject().GetComponent<MeshRenderer>())
            renderer->SetEnabled(false);
        return;
    }
    float share = std::clamp(ageSeconds / seconds, 0.0f, 1.0f);
    float grown = 1.0f + (toScale - 1.0f) * (1.0f - (1.0f - share) * (1.0f - share));
    GetTransform().SetLocalScale(startScale * glm::vec3(grown, 1.0f, grown));
}

}  // namespace spinshot
