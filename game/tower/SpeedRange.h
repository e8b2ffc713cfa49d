// The range from which a stage draws the pace of a tower's or wall's turning cycles.
// Made by the difficulty schedule, applied by RotateTower::ApplySpeedRange.
#pragma once

namespace spinshot {

struct SpeedRange
{
    SpeedRange(float minSpeed, float maxSpeed) : minSpeed(minSpeed), maxSpeed(maxSpeed) {}

    float minSpeed;
    float maxSpeed;
};

}  // namespace spinshot
