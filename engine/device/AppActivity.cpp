#include "engine/device/AppActivity.h"

#include "engine/core/World.h"

namespace spinshot {

AppActivity::AppActivity(World& world) : world(&world)
{
    world.SetService<AppActivity>(this);
}

AppActivity::~AppActivity()
{
    if (world->Service<AppActivity>() == this)
        world->SetService<AppActivity>(nullptr);
}

AppActivity* AppActivity::Current()
{
    return World::Exists() ? World::Current().Service<AppActivity>() : nullptr;
}

void AppActivity::SetActive(bool now)
{
    if (now == active)
        return;
    active = now;
    if (!active)
        ++interruptions;
}

}  // namespace spinshot
