#include "game/gameflow/StageEffects.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/tower/SigmentController.h"

namespace spinshot {

void StageEffects::SegmentHit(GameObject& segment, const glm::vec3& at)
{
    if (flash)
        flash->Play(segment, hitLook);
    Emit(hitBurst, at);
}

void StageEffects::ShotFailed(GameObject& hit)
{
    if (flash)
        flash->Play(hit, failLook);
    Shake(failShake);
}

void StageEffects::TierCleared(GameObject& tier, bool lastOfStage)
{
    if (flash) {
        const Transform& segments = tier.GetTransform();
        for (int i = 0; i < segments.ChildCount(); ++i) {
            GameObject& child = segments.Child(i).GetGameObject();
            if (child.GetComponent<SigmentController>() != nullptr)
                flash->Play(child, tierLook);
        }
    }
    glm::vec3 at = tier.GetTransform().Position();
    Emit(tierBurst, at);
    if (lastOfStage) {
        Emit(stageBurst, at);
        Shake(stageShake);
    } else {
        Shake(tierShake);
    }
}

void StageEffects::StageSetUp(const Transform& tower)
{
    if (effectPlacement == nullptr)
        return;
    // The tower itself may still be sunk: its piece stands at the road's height.
    const Transform* piece = tower.Parent();
    glm::vec3 axis = tower.Position();
    axis.y = (piece != nullptr ? piece->Position().y : 0.0f) + firingHeight;
    *effectPlacement = axis;
}

void StageEffects::Emit(const Burst& burst, const glm::vec3& at)
{
    for (const Emission& emission : burst)
        if (ParticleSystem* emitter = emission.emitter.Get()) {
            emitter->GetTransform().SetPosition(at);
            emitter->Emit(emission.count);
        }
}

void StageEffects::Shake(const CameraShake::Strength& strength)
{
    if (shake)
        shake->Shake(strength);
}

}  // namespace spinshot
