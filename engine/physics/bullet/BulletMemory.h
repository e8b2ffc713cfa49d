// Bullet's own memory (shapes, collision objects, broadphase entries, contact manifolds) from
// free lists that keep what Bullet gives back: a collider that leaves the collision world and
// comes back, or a shot's body made after an earlier one was freed, then costs no heap
// allocation. BulletCollisionWorld installs it before it makes any Bullet object.
#pragma once

namespace spinshot {

class BulletMemory
{
public:
    // Routes Bullet's allocations through the free lists from now on; once per process, before
    // Bullet allocates anything (a block made by another allocator must not come back here).
    static void Install();
};

}  // namespace spinshot
