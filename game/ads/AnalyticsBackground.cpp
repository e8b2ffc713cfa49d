#include "game/ads/AnalyticsBackground.h"

#include "engine/analytics/GameAnalytics.h"
#include "engine/core/Log.h"

namespace spinshot {

void AnalyticsBackground::Start()
{
    if (GameAnalytics* analytics = GameAnalytics::Current()) {
        analytics->Initialize();
        return;
    }
    static bool warned = false;
    if (!warned) {
        warned = true;
        Log::Warning("AnalyticsBackground: this run has no analytics service");
    }
}

}  // namespace spinshot
