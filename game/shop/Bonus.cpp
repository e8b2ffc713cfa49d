#include "game/shop/Bonus.h"

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/core/SoundNames.h"
#include "game/shop/MoneyController.h"

namespace spinshot {

namespace {

constexpr float kDegreesPerSecondPerSpeed = 10.0f;

}  // namespace

void Bonus::Update()
{
    GetTransform().Rotate(math::kUp, speed * kDegreesPerSecondPerSpeed * Time::DeltaTime(),
                          Space::Self);
}

void Bonus::OnTriggerEnter(const Collision&)
{
    // Two bodies may enter in the same step; the pickup pays once.
    if (collected)
        return;
    collected = true;
    MoneyController::Instance().AddMoney(money);
    Audio::PlayEffect(SoundNames::kCoin);
    World& world = GetWorld();
    if (effect.IsSet()) {
        // At the pickup rather than at the template's own placement: the burst shows where the
        // coin was taken.
        Transform& transform = GetTransform();
        GameObject& burst = world.Instantiate(effect, transform.Position(), transform.Rotation());
        world.Destroy(burst, kEffectSeconds);
    }
    world.Destroy(GetGameObject());
}

}  // namespace spinshot
