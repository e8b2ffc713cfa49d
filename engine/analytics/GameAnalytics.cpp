#include "engine/analytics/GameAnalytics.h"

#include "engine/core/World.h"

namespace spinshot {

GameAnalytics* GameAnalytics::Current()
{
    return World::Exists() ? World::Current().Service<GameAnalytics>() : nullptr;
}

}  // namespace spinshot
