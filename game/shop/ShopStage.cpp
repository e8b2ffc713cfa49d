#include "game/shop/ShopStage.h"

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "game/shop/SnapScrolling.h"

#include <glm/glm.hpp>

#include <cmath>

namespace spinshot {

int ShopStage::PreviewedSkin() const
{
    const SnapScrolling* cards = carousel.Get();
    int index = cards != nullptr ? cards->SelectedIndex() : 0;
    return index >= 0 && index < static_cast<int>(turntables.size()) ? index : 0;
}

void ShopStage::FaceTheSun(GameObject& shown)
{
    const Light* light = sun.Get();
    if (light == nullptr)
        return;
    glm::vec3 direction = light->Direction();
    if (std::abs(direction.x) + std::abs(direction.z) < 1e-4f)
        return;  // straight down: every turn of the stage is lit alike
    float sunYaw = glm::degrees(std::atan2(direction.x, direction.z));
    shown.GetTransform().SetRotation(math::Yaw(sunYaw - sunYawDegrees - viewYawDegrees));
}

void ShopStage::LateUpdate()
{
    GameObject* shown = stage.Get();
    Camera* preview = previewCamera.Get();
    bool open = preview != nullptr && preview->Enabled();
    if (shown != nullptr && shown->ActiveSelf() != open) {
        if (open)
            FaceTheSun(*shown);
        shown->SetActive(open);
    }
    if (!open)
        return;
    // A card's picture stays with the renderer once drawn.
    for (const Handle<Camera>& card : cardCameras)
        if (Camera* camera = card.Get();
            camera != nullptr && camera->Enabled() && camera->RenderedFrames() > 0)
            camera->SetEnabled(false);
    if (turntables.empty() || shown == nullptr)
        return;
    auto skin = static_cast<std::size_t>(PreviewedSkin());
    const GameObject* turntable = turntables[skin].Get();
    if (turntable == nullptr || skin >= previewViews.size())
        return;
    const PreviewView& framing = previewViews[skin];
    glm::vec3 centre =
        turntable->GetTransform().Position() + glm::vec3(0.0f, framing.lookHeight, 0.0f);
    glm::vec3 eye =
        turntable->GetTransform().Position() + shown->GetTransform().Rotation() * framing.offset;
    Transform& view = preview->GetTransform();
    view.SetPosition(eye);
    view.SetRotation(math::LookRotation(centre - eye));
}

}  // namespace spinshot
