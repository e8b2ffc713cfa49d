#include "game/tower/RotateTower.h"

#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/tower/SpeedRange.h"

namespace spinshot {

namespace {

// The curve parameter advances by 0.4 x speedFactor per second: a cycle lasts 2.5 s / factor.
constexpr float kCurveRate = 0.4f;
// Degrees per second for a curve value of 1 at speed 1.
constexpr float kDegreesPerSpeed = 100.0f;

}  // namespace

void RotateTower::ApplySpeedRange(const SpeedRange& range)
{
    speedFactor = Random::Range(range.minSpeed, range.maxSpeed);
}

void RotateTower::Update()
{
    if (!rotating)
        return;
    float t = curveTime;
    if (t > 1.0f) {
        curveTime = 0.0f;
        t = 0.0f;
        if (randomDirection)
            direction = Random::Range(0, 100) < 50 ? 1 : -1;
    }
    float dt = Time::DeltaTime();
    curveTime = t + dt * speedFactor * kCurveRate;
    float degrees = dt * speed * speedCurve.Evaluate(curveTime) * static_cast<float>(direction) *
                    kDegreesPerSpeed;
    GetTransform().Rotate(math::kUp, degrees, Space::Self);
}

}  // namespace spinshot
