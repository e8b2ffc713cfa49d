#include "bench/window/Spin.h"

#include "engine/core/MathUtil.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"

#include <glm/gtc/quaternion.hpp>

namespace spinshot {

void Spin::Update()
{
    angle += radiansPerSecond * Time::DeltaTime();
    GetTransform().SetLocalRotation(glm::angleAxis(angle, math::kUp));
}

}  // namespace spinshot
