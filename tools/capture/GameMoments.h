// Counts the moments of a run that a picture can be taken at, as a player sees them come: the
// consent and the menu showing, each start of the game scene, shots allowed again, each shot,
// hit, tier, stage and level cleared, each failed shot's offer, each visit of the shop and each
// purchase in it, each look at the records and each drop of the game screen's menu. It looks at
// the scene at the end of every frame, as RunStats does, so a moment is counted in the frame it
// shows in, whoever plays (the bot or a person).
#pragma once

#include "tools/autoplay/SceneLookup.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace spinshot {

class World;

enum class Moment
{
    Consent,   // the privacy consent comes up
    Menu,      // the menu shows with no consent over it
    Game,      // the game scene starts: a level, its restart or the next level
    Ready,     // shots may leave: a tower has risen, or an offer, the shop or an ad has gone
    Shot,      // a projectile leaves the tank
    Hit,       // a shot paints a segment
    Tier,      // a tier is cleared
    Stage,     // a stage is cleared
    Fail,      // a failed shot opens the second-chance offer
    Complete,  // the level-complete panel comes up
    Shop,      // the shop opens
    Buy,       // a skin is bought in the shop
    Records,   // the Records panel opens
    GameMenu,  // the game screen's drop-down menu opens
};

class GameMoments
{
public:
    static constexpr std::size_t kMomentCount = static_cast<std::size_t>(Moment::GameMenu) + 1;

    explicit GameMoments(World& world);
    GameMoments(const GameMoments&) = delete;
    GameMoments& operator=(const GameMoments&) = delete;

    // How often the moment has come since the run started.
    int Count(Moment moment) const { return counts[static_cast<std::size_t>(moment)]; }

    // The names the command line uses: "consent", "menu", "game", "ready", "shot", "hit",
    // "tier", "stage", "fail", "complete", "shop", "buy", "records", "gamemenu".
    static std::string_view Name(Moment moment);
    static std::optional<Moment> Named(std::string_view name);
    // Every name, comma-separated, for messages.
    static std::string Names();

private:
    void Observe();
    void Count(Moment moment, bool now, bool& before);
    void Add(Moment moment, int times = 1) { counts[static_cast<std::size_t>(moment)] += times; }

    World* world;
    SceneLookup lookup;
    std::array<int, kMomentCount> counts{};
    int sceneLoads = -1;
    bool consentUp = false;
    bool menuUp = false;
    bool shotsAllowed = false;
    bool betweenStages = false;
    bool offering = false;
    bool complete = false;
    bool shopOpen = false;
    bool recordsOpen = false;
    bool gameMenuOpen = false;
    int lastTierHits = 0;
    int lastRemainingTiers = 0;
    std::size_t lastLiveProjectiles = 0;
    int lastMoney = 0;
};

}  // namespace spinshot
