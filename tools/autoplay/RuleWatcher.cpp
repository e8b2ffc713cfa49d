#include "tools/autoplay/RuleWatcher.h"

#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/time/Time.h"
#include "engine/ui/AdOverlayScreen.h"
#include "engine/ui/PanelGroup.h"
#include "game/gameflow/GameController.h"
#include "game/gameflow/MovePlayer.h"
#include "game/gameflow/SecondChance.h"
#include "game/scenes/GameScene.h"
#include "game/shooting/ShootingPlayer.h"
#include "game/ui/PauseMenu.h"
#include "game/ui/UIController.h"

#include <string>

namespace spinshot {

namespace {

int SavedLevel()
{
    static const std::string key = std::string(GameScene::kSaveKeyPrefix) + "Level";
    return PlayerPrefs::HasStore() ? PlayerPrefs::Store().GetInt(key, 0) : 0;
}

}  // namespace

RuleWatcher::RuleWatcher(World& world) : world(&world)
{
    world.AddFrameHook(FramePhase::PollEvents, [this] { BeforeShots(); });
    // Only a fixed step drops projectiles from the shooter's list, and shots leave only after
    // the last one, in the input dispatch or the fire routine.
    world.AddFrameHook(FramePhase::AfterFixedStep, [this] { BeforeShots(); });
    world.AddFrameHook(FramePhase::Render, [this] { Check(); });
}

void RuleWatcher::FindSceneIfNew()
{
    if (world->SceneLoadCount() == sceneLoads)
        return;
    sceneLoads = world->SceneLoadCount();
    // Found, never made: Instance would build a controller where the scene has none.
    controller = Handle<GameController>(world->FindObjectOfType<GameController>());
    ui = Handle<UIController>(world->FindObjectOfType<UIController>());
    offer = Handle<SecondChance>(world->FindObjectOfType<SecondChance>());
    mover = Handle<MovePlayer>(world->FindObjectOfType<MovePlayer>());
    shooter = Handle<ShootingPlayer>(world->FindObjectOfType<ShootingPlayer>());
    beforeShots = LevelState{};
    projectilesBeforeShots = 0;
}

std::size_t RuleWatcher::LiveProjectiles() const
{
    return shooter ? shooter->LiveProjectileCount() : 0;
}

LevelState RuleWatcher::Read() const
{
    LevelState state;
    if (!controller)
        return state;
    state.level = controller->Level();
    state.remainingTiers = controller->RemainingTiers();
    state.tierHits = controller->TierHits();
    state.towerRising = controller->MovingTowerCount() > 0;
    state.levelComplete = ui && ui->IsLevelComplete();
    state.offerOpen = offer && offer->IsOffering();
    state.tankDriving = mover && mover->moveState == MoveState::Driving;
    // The shop takes presses from the first step of its fade-in to the first of its fade-out.
    const PanelGroup* shop = ui ? ui->shopGroup.Get() : nullptr;
    const AdOverlayScreen* ads = world->Service<AdOverlayScreen>();
    state.covered = (shop != nullptr && shop->blocksRaycasts) || (ads != nullptr && ads->Shown());
    state.paused = PauseMenu::IsPaused();
    return state;
}

void RuleWatcher::BeforeShots()
{
    FindSceneIfNew();
    beforeShots = Read();
    projectilesBeforeShots = LiveProjectiles();
}

void RuleWatcher::Check()
{
    FindSceneIfNew();
    PlayFrame frame;
    frame.frame = Time::FrameCount();
    frame.sceneLoad = sceneLoads;
    frame.inLevel = controller.Get() != nullptr;
    frame.savedLevel = SavedLevel();
    frame.end = Read();
    frame.beforeShots = beforeShots;
    std::size_t live = LiveProjectiles();
    frame.shotsFired =
        live > projectilesBeforeShots ? static_cast<int>(live - projectilesBeforeShots) : 0;
    shotsSeen += frame.shotsFired;
    checker.Check(frame);
}

}  // namespace spinshot
