#include "game/shop/RotateItemShop.h"

#include "engine/core/Transform.h"
#include "engine/time/Time.h"

#include <glm/vec3.hpp>

namespace spinshot {

void RotateItemShop::Update()
{
    GetTransform().Rotate({0.0f, 1.0f, 0.0f}, speed * 10.0f * Time::DeltaTime(), Space::Self);
}

}  // namespace spinshot
