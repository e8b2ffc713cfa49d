// Makes the engine's collision world; the engine's start-up and tests call it, so that no
// caller needs to see the Bullet backend.
#pragma once

#include "engine/physics/CollisionWorld.h"

#include <memory>

namespace spinshot {

std::unique_ptr<CollisionWorld> CreateBulletCollisionWorld();

}  // namespace spinshot
