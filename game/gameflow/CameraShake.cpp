#include "game/gameflow/CameraShake.h"

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

#include <cmath>

namespace spinshot {

namespace {

// Two sines of unrelated rates on each axis: a jitter that never repeats visibly within a
// shake, and the same for every run, which keeps seeded runs alike.
constexpr float kRatesRight[2] = {47.0f, 29.0f};
constexpr float kRatesUp[2] = {41.0f, 23.0f};

float Jitter(const float (&rates)[2], float t, float phase)
{
    return 0.6f * std::sin(rates[0] * t + phase) + 0.4f * std::sin(rates[1] * t + 2.0f * phase);
}

}  // namespace

void CameraShake::Shake(const Strength& next)
{
    if (next.amplitude <= 0.0f || next.seconds <= 0.0f)
        return;
    if (IsShaking()) {
        float left = 1.0f - ageSeconds / strength.seconds;
        if (strength.amplitude * left * left > next.amplitude)
            return;
    }
    strength = next;
    ageSeconds = 0.0f;
}

void CameraShake::Update()
{
    Transform& transform = GetTransform();
    transform.SetPosition(transform.Position() - applied);
    applied = glm::vec3(0.0f);
}

void CameraShake::LateUpdate()
{
    if (!IsShaking())
        return;
    ageSeconds += Time::DeltaTime();
    if (!IsShaking())
        return;
    float left = 1.0f - ageSeconds / strength.seconds;
    float amplitude = strength.amplitude * left * left;
    Transform& transform = GetTransform();
    applied = amplitude * (Jitter(kRatesRight, ageSeconds, 0.0f) * transform.Right() +
                           Jitter(kRatesUp, ageSeconds, 1.3f) * transform.Up());
    transform.SetPosition(transform.Position() + applied);
}

}  // namespace spinshot
