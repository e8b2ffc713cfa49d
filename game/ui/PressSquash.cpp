#include "game/ui/PressSquash.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"

#include <glm/ext/scalar_constants.hpp>

#include <algorithm>
#include <cmath>

namespace spinshot {

namespace {

// A long frame is stepped in slices, so that the spring stays stable.
constexpr float kMaxStepSeconds = 1.0f / 120.0f;
constexpr float kMaxFrameSeconds = 0.1f;
// Close enough to rest to stop: well under a pixel on any button.
constexpr float kRestDistance = 0.001f;
constexpr float kRestSpeed = 0.01f;

}  // namespace

void PressSquash::OnPointerDown(const PointerEvent&)
{
    if (!button.WasSet())
        button = Handle<Button>(GetGameObject().GetComponent<Button>());
    const Button* target = button.Get();
    if (target != nullptr && !target->IsInteractable())
        return;
    if (!moving)
        ownScale = written = GetTransform().LocalScale();
    held = true;
    moving = true;
}

void PressSquash::OnPointerUp(const PointerEvent&)
{
    Release();
}

void PressSquash::OnPointerExit(const PointerEvent&)
{
    Release();
}

void PressSquash::Release()
{
    held = false;
}

void PressSquash::LateUpdate()
{
    if (!moving)
        return;
    Transform& transform = GetTransform();
    // An animation of the object's scale is followed: it sets what "own scale" means.
    if (transform.LocalScale() != written)
        ownScale = transform.LocalScale();

    float target = held ? pressedScale : 1.0f;
    // Going down is a quick, critically damped push; coming back a springy bounce.
    float omega =
        2.0f * glm::pi<float>() * std::max(springFrequencyHz, 0.1f) * (held ? 2.0f : 1.0f);
    float damping = held ? 1.0f : std::max(springDamping, 0.0f);
    float left = std::min(Time::UnscaledDeltaTime(), kMaxFrameSeconds);
    while (left > 0.0f) {
        float step = std::min(left, kMaxStepSeconds);
        float acceleration = omega * omega * (target - squash) - 2.0f * damping * omega * velocity;
        velocity += acceleration * step;
        squash += velocity * step;
        left -= step;
    }
    if (!held && std::abs(squash - 1.0f) < kRestDistance && std::abs(velocity) < kRestSpeed) {
        squash = 1.0f;
        velocity = 0.0f;
        moving = false;
    }
    Write(squash);
}

void PressSquash::OnDisable()
{
    held = false;
    if (!moving)
        return;
    moving = false;
    squash = 1.0f;
    velocity = 0.0f;
    Write(1.0f);
}

void PressSquash::Write(float value)
{
    // Depth is left alone: a UI element is flat.
    written = {ownScale.x * value, ownScale.y * value, ownScale.z};
    GetTransform().SetLocalScale(written);
}

}  // namespace spinshot
