// Turns a tower or wall about its own vertical axis, at a rate read from a speed curve.
// The frame loop calls Update; the stage set-up writes randomDirection and the speed range.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Curve.h"

namespace spinshot {

struct SpeedRange;

class RotateTower final : public Component
{
public:
    bool rotating = true;          // turning is on; a last-tier half step switches it off
    bool randomDirection = false;  // the direction may flip at the start of each cycle
    float speed = 3.0f;            // turning rate is 100 x speed x curve value, degrees per second
    Curve speedCurve;              // turning rate over one cycle, parameter 0 to 1

    // Draws the pace of the cycles from the range, both ends included.
    void ApplySpeedRange(const SpeedRange& range);

    void Update() override;

    int Direction() const { return direction; }
    float SpeedFactor() const { return speedFactor; }
    float CurveTime() const { return curveTime; }

private:
    int direction = 1;
    float speedFactor = 0.0f;
    float curveTime = 0.0f;
};

}  // namespace spinshot
