#include "engine/analytics/MemoryAnalytics.h"

#include "engine/core/World.h"

#include <cassert>

namespace spinshot {

MemoryAnalytics::MemoryAnalytics(World& world) : world(&world)
{
    assert(world.Service<GameAnalytics>() == nullptr &&
           "MemoryAnalytics: the world has an analytics service");
    world.SetService<GameAnalytics>(this);
}

MemoryAnalytics::~MemoryAnalytics()
{
    if (world->Service<GameAnalytics>() == this)
        world->SetService<GameAnalytics>(nullptr);
}

}  // namespace spinshot
