#include "game/shooting/Tap.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/PointerEvent.h"
#include "engine/ui/EventSystem.h"
#include "game/shooting/ShootingPlayer.h"

namespace spinshot {

namespace {

bool IsWithin(const GameObject* object, const GameObject& surface)
{
    for (const GameObject* at = object; at != nullptr;) {
        if (at == &surface)
            return true;
        const Transform* parent = at->GetTransform().Parent();
        at = parent != nullptr ? &parent->GetGameObject() : nullptr;
    }
    return false;
}

}  // namespace

void Tap::OnPointerDown(const PointerEvent& event)
{
    held = true;
    pressPoint = event.position;
    ShootingPlayer::Instance().StartFiring();
}

void Tap::OnPointerUp(const PointerEvent&)
{
    held = false;
    ShootingPlayer::Instance().StopFiring();
}

void Tap::Update()
{
    if (!held)
        return;
    const EventSystem* events = GetWorld().Service<EventSystem>();
    if (events == nullptr || IsWithin(events->RaycastTop(pressPoint), GetGameObject()))
        return;
    held = false;
    ShootingPlayer::Instance().StopFiring();
}

}  // namespace spinshot
