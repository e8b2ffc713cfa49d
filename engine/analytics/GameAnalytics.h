// The engine's analytics SDK, as the game sees it: one call that starts the session. Start-up
// makes the local recorder (or, without a data folder, the in-memory one) after the World;
// game code reaches the current world's one through GameAnalytics::Current.
#pragma once

namespace spinshot {

class GameAnalytics
{
public:
    virtual ~GameAnalytics() = default;

    // Starts the run's session; calls after the first one in a run change nothing.
    virtual void Initialize() = 0;

    // The current world's analytics service, or null when there is no world or it has none.
    static GameAnalytics* Current();
};

}  // namespace spinshot
