#include "game/shooting/ShotKick.h"

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"
#include "game/shooting/TankTurret.h"

#include <glm/gtc/constants.hpp>

namespace spinshot {

namespace {

// The kick is back this share of the way through, then the model eases forward.
constexpr float kKickPeakShare = 0.15f;

float KickAt(float share)
{
    if (share < kKickPeakShare)
        return share / kKickPeakShare;
    float back = (share - kKickPeakShare) / (1.0f - kKickPeakShare);
    return (1.0f - back) * (1.0f - back) * (1.0f + 2.0f * back);
}

}  // namespace

void ShotKick::Play(TankTurret& turret, const glm::quat& shotRotation)
{
    // Emitters leave along their up axis: turn it onto the shot's forward.
    glm::quat facing = shotRotation * glm::angleAxis(glm::half_pi<float>(), math::kRight);
    if (const GameObject* muzzle = turret.muzzle.Get()) {
        glm::vec3 at = muzzle->GetTransform().Position();
        Emit(flash.Get(), flashCount, at, facing);
        Emit(sparks.Get(), sparkCount, at, facing);
    }
    if (recoilDistance <= 0.0f || recoilSeconds <= 0.0f)
        return;
    GameObject& shown = turret.GetGameObject();
    // A shot during the kick starts it again from where the model rests.
    if (model.Get() != &shown) {
        if (GameObject* earlier = model.Get())
            earlier->GetTransform().SetLocalPosition(restPosition);
        model = Handle<GameObject>(shown);
        restPosition = shown.GetTransform().LocalPosition();
    }
    ageSeconds = 0.0f;
    ShowKick();
}

void ShotKick::Update()
{
    if (!model)
        return;
    ageSeconds += Time::DeltaTime();
    ShowKick();
}

void ShotKick::Emit(ParticleSystem* emitter, int count, const glm::vec3& at,
                    const glm::quat& facing)
{
    if (emitter == nullptr || count <= 0)
        return;
    Transform& transform = emitter->GetTransform();
    transform.SetPosition(at);
    transform.SetRotation(facing);
    emitter->Emit(count);
}

void ShotKick::ShowKick()
{
    GameObject* shown = model.Get();
    if (shown == nullptr)
        return;
    Transform& transform = shown->GetTransform();
    if (ageSeconds >= recoilSeconds) {
        transform.SetLocalPosition(restPosition);
        offset = glm::vec3(0.0f);
        model = {};
        return;
    }
    glm::vec3 back = transform.LocalRotation() * -math::kForward;
    offset = back * (recoilDistance * KickAt(ageSeconds / recoilSeconds));
    transform.SetLocalPosition(restPosition + offset);
}

}  // namespace spinshot
