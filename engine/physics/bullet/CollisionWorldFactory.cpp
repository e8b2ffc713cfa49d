#include "engine/physics/CollisionWorldFactory.h"

#include "engine/physics/bullet/BulletCollisionWorld.h"

namespace spinshot {

std::unique_ptr<CollisionWorld> CreateBulletCollisionWorld()
{
    return std::make_unique<BulletCollisionWorld>();
}

}  // namespace spinshot
