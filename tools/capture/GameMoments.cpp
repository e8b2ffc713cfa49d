/*
 * Keeps a running count for each moment by comparing what a frame shows with what the previous
 * frame left in the flags and last-seen numbers. The constructor hooks Observe into the Render
 * phase, and Observe does all the counting, first dropping that per-scene state when the scene has
 * changed. Counts themselves are kept across scenes. The name table serves command-line parsing
 * and messages, and shares its order with the enum.
 */
#include "tools/capture/GameMoments.h"

#include "engine/core/World.h"
#include "game/gameflow/GameController.h"
#include "game/gameflow/SecondChance.h"
#include "game/shooting/ShootingPlayer.h"
#include "game/shop/MoneyController.h"
#include "game/ui/PrivacyPolicyOnStart.h"
#include "game/ui/StartMenu.h"
#include "game/ui/UIController.h"

namespace spinshot {

namespace {

// Indexed by the enum's value, so the order must match Moment; a name left out would shift the
// later ones and leave an empty last entry. ParseWhen accepts only lowercase letters here, so a
// name with a digit could not be asked for.
constexpr std::array<std::string_view, GameMoments::kMomentCount> kNames = {
    "consent", "menu", "game",     "ready", "shot", "hit",     "tier",
    "stage",   "fail", "complete", "shop",  "buy",  "records", "gamemenu",
};

}  // namespace

GameMoments::GameMoments(World& world) : world(&world), lookup(world)
{
    // Render runs after the frame's game code and before a requested reload tears it down.
    world.AddFrameHook(FramePhase::Render, [this] { Observe(); });
}

std::string_view GameMoments::Name(Moment moment)
{
    return kNames[static_cast<std::size_t>(moment)];
}

std::optional<Moment> GameMoments::Named(std::string_view name)
{
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name)
            return static_cast<Moment>(i);
    return std::nullopt;
}

std::string GameMoments::Names()
{
    std::string names;
    for (std::string_view name : kNames)
        names += (names.empty() ? "" : ", ") + std::string(name);
    return names;
}

void GameMoments::Count(Moment moment, bool now, bool& before)
{
    // Counts only the change from false to true: a panel open for 50 frames adds one, and must be
    // seen closed before it can add another.
    if (now && !before)
        Add(moment);
    before = now;
}

void GameMoments::Observe()
{
    // sceneLoads starts at -1, so the first scene observed is handled as a new one too.
    if (world->SceneLoadCount() != sceneLoads) {
        // Each scene starts with nothing shown: its menu, offer or panel counts when it comes.
        sceneLoads = world->SceneLoadCount();
        consentUp = menuUp = shotsAllowed = betweenStages = offering = complete = shopOpen =
            recordsOpen = gameMenuOpen = false;
        lastTierHits = 0;
        // From 0, the tiers found on a new scene's first look are a rise, not a fall, so they
        // count as no hit or tier.
        lastRemainingTiers = 0;
        lastLiveProjectiles = 0;
        if (lookup.Find<GameController>() != nullptr)
            Add(Moment::Game);
    }

    const PrivacyPolicyOnStart* consent = lookup.Find<PrivacyPolicyOnStart>();
    Count(Moment::Consent, consent != nullptr, consentUp);
    // The menu counts as hidden while the consent is there, so it is counted in the frame the
    // consent goes.
    Count(Moment::Menu, consent == nullptr && lookup.Find<StartMenu>() != nullptr, menuUp);

    if (const GameController* controller = lookup.Find<GameController>()) {
        int remaining = controller->RemainingTiers();
        int tierHits = controller->TierHits();
        // Checked before the hits, because the clearing hit can make tierHits fall: going from 5
        // tiers and 7 hits to 4 tiers and 0 hits adds one Hit and one Tier.
        if (remaining < lastRemainingTiers) {
            // The hit that reached the target cleared the tier and reset the count.
            Add(Moment::Hit);
            Add(Moment::Tier);
        } else if (tierHits > lastTierHits) {
            Add(Moment::Hit, tierHits - lastTierHits);
        }
        lastRemainingTiers = remaining;
        lastTierHits = tierHits;
        Count(Moment::Stage, controller->BetweenStages(), betweenStages);
    }
    if (const ShootingPlayer* shooter = lookup.Find<ShootingPlayer>()) {
        Count(Moment::Ready, shooter->ShotAllowed(), shotsAllowed);
        std::size_t live = shooter->LiveProjectileCount();
        // A rise from 1 to 3 adds two shots; a fall adds nothing but lowers the baseline, so the
        // next launch shows as a rise.
        if (live > lastLiveProjectiles)
            Add(Moment::Shot, static_cast<int>(live - lastLiveProjectiles));
        lastLiveProjectiles = live;
    }
    const SecondChance* offer = lookup.Find<SecondChance>();
    Count(Moment::Fail, offer != nullptr && offer->IsOffering(), offering);
    const UIController* ui = lookup.Find<UIController>();
    Count(Moment::Complete, ui != nullptr && ui->IsLevelComplete(), complete);
    Count(Moment::Records, ui != nullptr && ui->IsRecordsOpen(), recordsOpen);
    Count(Moment::GameMenu, ui != nullptr && ui->IsMenuOpen(), gameMenuOpen);
    // Saved before Count overwrites it: a purchase needs the shop open in both this frame and the
    // last.
    bool wasShopOpen = shopOpen;
    Count(Moment::Shop, ui != nullptr && ui->IsShopOpen(), shopOpen);
    if (const MoneyController* money = lookup.Find<MoneyController>()) {
        // Coins leave only through a purchase while the shop is open.
        if (wasShopOpen && shopOpen && money->GetMoney() < lastMoney)
            Add(Moment::Buy);
        lastMoney = money->GetMoney();
    }
}

}  // namespace spinshot
