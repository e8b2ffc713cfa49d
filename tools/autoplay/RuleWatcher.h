// Reads the live game for the RuleChecker after every frame, in either bot mode: the level's
// counts from its GameController, the panels and the offer, the tank's driving, the projectiles
// that left, the ad on screen and the saved Level in the store. It only reads; the first
// breach stays in Breach for the run to end on.
#pragma once

#include "engine/core/Handle.h"
#include "tools/autoplay/RuleChecker.h"

#include <cstddef>
#include <optional>

namespace spinshot {

class GameController;
class MovePlayer;
class SecondChance;
class ShootingPlayer;
class UIController;
class World;

class RuleWatcher
{
public:
    // Reads after the input poll and after every fixed step, when the frame's shots are still
    // to leave, and checks at Render, after the frame's game code and before a reload.
    explicit RuleWatcher(World& world);
    RuleWatcher(const RuleWatcher&) = delete;
    RuleWatcher& operator=(const RuleWatcher&) = delete;

    const std::optional<RuleBreach>& Breach() const { return checker.Breach(); }
    // Projectiles seen leaving since the watcher started.
    long long ShotsSeen() const { return shotsSeen; }

private:
    void FindSceneIfNew();
    void BeforeShots();
    void Check();
    LevelState Read() const;
    std::size_t LiveProjectiles() const;

    World* world;
    RuleChecker checker;
    int sceneLoads = -1;
    Handle<GameController> controller;
    Handle<UIController> ui;
    Handle<SecondChance> offer;
    Handle<MovePlayer> mover;
    Handle<ShootingPlayer> shooter;
    LevelState beforeShots;
    std::size_t projectilesBeforeShots = 0;
    long long shotsSeen = 0;
};

}  // namespace spinshot
