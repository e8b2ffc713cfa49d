#include "tools/autoplay/RunStats.h"

#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "game/gameflow/GameController.h"
#include "game/gameflow/SecondChance.h"
#include "game/shooting/ShootingPlayer.h"
#include "game/ui/UIController.h"

#include <fmt/format.h>

namespace spinshot {

RunStats::RunStats(World& world) : world(&world)
{
    // Render runs after the frame's game code and before a requested reload tears it down.
    world.AddFrameHook(FramePhase::Render, [this] { Observe(); });
}

void RunStats::BeginAttempt()
{
    controller = Handle<GameController>(world->FindObjectOfType<GameController>());
    shooter = Handle<ShootingPlayer>(world->FindObjectOfType<ShootingPlayer>());
    ui = Handle<UIController>(world->FindObjectOfType<UIController>());
    levelCompleteShown = false;
    lastTierHits = 0;
    lastRemainingTiers = 0;
    lastTarget = 0;
    current.hits = 0;
    current.targetHits = 0;
    if (controller) {
        current.level = controller->Level();
        current.stages = controller->StageCount();
    }
    // Continues and shots are heard from the offer's and the shooter's events, which die with
    // their scene: the listeners never outlive their attempt. Every shot counts, also one
    // fired in the frame that dropped another from the flight list.
    if (SecondChance* offer = world->FindObjectOfType<SecondChance>())
        offer->Continued.AddListener([this] { ++current.continues; });
    if (shooter)
        shooter->Fired.AddListener([this] {
            if (!levelCompleteShown)
                ++current.shots;
        });
}

void RunStats::Observe()
{
    if (world->SceneLoadCount() != sceneLoads) {
        // A reload that did not follow a completed level was a failed attempt.
        if (sceneLoads >= 0 && !levelCompleteShown && controller.WasSet())
            ++current.fails;
        sceneLoads = world->SceneLoadCount();
        BeginAttempt();
    }
    if (levelCompleteShown || !controller)
        return;
    ++current.frames;
    current.gameSeconds += Time::DeltaTime();

    int remaining = controller->RemainingTiers();
    int tierHits = controller->TierHits();
    int target = controller->TierHitTarget();
    if (remaining < lastRemainingTiers) {
        // The hit that reached the target cleared the tier and reset the count.
        current.hits += lastTarget - lastTierHits;
    } else if (tierHits > lastTierHits) {
        current.hits += tierHits - lastTierHits;
    }
    if (remaining > lastRemainingTiers)
        current.targetHits += remaining * target;
    lastRemainingTiers = remaining;
    lastTierHits = tierHits;
    lastTarget = target;

    if (ui && ui->IsLevelComplete()) {
        levelCompleteShown = true;
        completed.push_back(current);
        current = LevelStats{};
    }
}

std::vector<std::string> RunStats::Lines() const
{
    std::vector<std::string> lines;
    LevelStats total;
    for (const LevelStats& level : completed) {
        lines.push_back(fmt::format("level {}: stages {}, shots {}, hits {}, targets {}, fails {}, "
                                    "continues {}, frames {}, seconds {:.2f}",
                                    level.level, level.stages, level.shots, level.hits,
                                    level.targetHits, level.fails, level.continues, level.frames,
                                    level.gameSeconds));
        total.stages += level.stages;
        total.shots += level.shots;
        total.hits += level.hits;
        total.targetHits += level.targetHits;
        total.fails += level.fails;
        total.continues += level.continues;
        total.frames += level.frames;
        total.gameSeconds += level.gameSeconds;
    }
    lines.push_back(fmt::format("total: levels {}, stages {}, shots {}, hits {}, targets {}, "
                                "fails {}, continues {}, frames {}, seconds {:.2f}",
                                completed.size(), total.stages, total.shots, total.hits,
                                total.targetHits, total.fails, total.continues, total.frames,
                                total.gameSeconds));
    return lines;
}

}  // namespace spinshot
