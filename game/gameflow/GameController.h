// Runs one level in the game scene: the level number, the stages, the hit count of the
// current tier against its target, the hit-icon row, and tier, stage and level completion.
// Towers, segments, walls, the projectile, the schedule and the tank reach it through Instance.
#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "engine/render/Material.h"
#include "game/core/Singleton.h"

#include <array>
#include <limits>
#include <vector>

namespace spinshot {

class CreateTower;
class SigmentController;
class Text;
class WallController;
struct SpeedRange;

class GameController final : public Singleton<GameController>
{
public:
    int currentStage = 1;                      // 1-based stage being played
    Handle<GameObject> bonusObject;            // shown at each stage completion of levels 4, 8...
    int startPieces = 2;                       // road pieces laid when the scene starts (1 or 2)
    Handle<Text> levelText;                    // shows the level number
    std::vector<Handle<GameObject>> hitIcons;  // each with children "BallIcon" and "BallBackground"
    MaterialRef iconMaterial;                  // colour of each shown "BallIcon"
    int maxStageCount = std::numeric_limits<int>::max();  // the difficulty settings' cap
    // The highest level the game builds; a stored level above it plays as it.
    int maxLevel = std::numeric_limits<int>::max();

    // The play's events, for what keeps count of them (the records): a hit counted, a failed
    // shot that opened the offer, a stage cleared, and the level completed and saved (raised
    // before the level-complete panel shows).
    Signal<> HitCounted;
    Signal<> RoundLost;
    Signal<> StageCompleted;
    Signal<> LevelCompleted;

    int Level() const { return level; }
    void SetLevel(int value);
    int StageCount() const { return stageCount; }
    int TierHits() const { return tierHits; }
    int TierHitTarget() const { return tierHitTarget; }
    int RemainingTiers() const { return remainingTiers; }
    CreateTower* Tower() const { return tower.Get(); }
    CreateTower* Wall1() const { return wall1.Get(); }
    CreateTower* Wall2() const { return wall2.Get(); }
    CreateTower* Wall3() const { return wall3.Get(); }
    // Towers and walls still moving into place; shooting waits while it is above 0.
    int MovingTowerCount() const { return movingTowerCount; }
    void SetMovingTowerCount(int value) { movingTowerCount = value; }
    // Walls that started failure blinking in this scene, in order, repeats included.
    std::vector<Handle<WallController>>& Walls() { return walls; }
    void SetActiveTier(GameObject& tier) { activeTier = Handle<GameObject>(tier); }
    void SetTierPaint(const MaterialRef& material) { tierPaint = material; }
    void SetFailedSegment(SigmentController& segment);
    GameObject* ActiveTier() const { return activeTier.Get(); }

    // From the clear of a stage's last tier until the next stage is set up: no hit or fail
    // counts then.
    bool BetweenStages() const { return betweenStages; }
    bool IsLevelComplete() const { return levelComplete; }
    // Counts the moments that end every shot in flight: each tier clear (stage and level
    // completions come with one) and each opened offer. A projectile fired in an earlier
    // round lands without effect.
    int ShotRound() const { return shotRound; }
    // Spends every shot in flight and ends the held press: the offer calls it whenever it
    // opens, after a failed shot or again after a video closed without its reward.
    void EndShotsInFlight();

    // Called by the difficulty schedule when the tank stands at a stage point.
    void SetupStage(int pointIndex, int tierCount, int hitTarget, bool towerRandomDirection,
                    const std::array<bool, 3>& wallRandomDirections, const SpeedRange& towerSpeed,
                    const std::array<SpeedRange, 3>& wallSpeeds, bool prePaint);
    // A projectile painted a segment of the active tier. Ignored once the stage's last tier
    // is cleared.
    void RegisterPaintedSegment();
    // A projectile hit a wall or a painted segment: the press that fired it ends and the
    // second-chance offer opens; hits, tier and the failure blinking stay as they are. Ignored
    // between stages and once the level is complete, so no offer opens over a won stage.
    void LoseRound();
    void RefreshHitIcons();
    // The player continued after a rewarded video: every listed wall and the failed segment
    // stop blinking.
    void StopFailureFlashing();
    // Loads the active scene again; the same level is played. The offer's time-out and its
    // restart button call it.
    void RestartLevel();

    void Awake() override;
    void Start() override;

private:
    void ClearTier();
    void CompleteStage();
    void CompleteLevel();

    int level = 1;
    int stageCount = 1;
    int tierHits = 0;
    int tierHitTarget = 6;
    Handle<CreateTower> tower;
    int remainingTiers = 0;
    Handle<CreateTower> wall1;
    Handle<CreateTower> wall2;
    Handle<CreateTower> wall3;
    Handle<SigmentController> failedSegment;
    int movingTowerCount = 0;
    Handle<GameObject> activeTier;
    MaterialRef tierPaint;
    std::vector<Handle<WallController>> walls;
    bool betweenStages = false;
    bool levelComplete = false;
    int shotRound = 0;
};

}  // namespace spinshot
