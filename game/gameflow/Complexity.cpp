#include "game/gameflow/Complexity.h"

#include "engine/core/Random.h"
#include "game/gameflow/GameController.h"
#include "game/tower/CreateTower.h"
#include "game/tower/SpeedRange.h"

#include <algorithm>
#include <array>

namespace spinshot {

namespace {

// A wall missing from the piece was already reported by the stage set-up.
void Hide(CreateTower* wall)
{
    if (wall != nullptr)
        wall->GetGameObject().SetActive(false);
}

}  // namespace

void Complexity::ConfigureStage(int pointIndex, int level, int stage)
{
    SpeedRange towerSpeed(0.2f, 1.4f);
    std::array<SpeedRange, 3> wallSpeeds{SpeedRange(0.8f, 2.0f), SpeedRange(0.8f, 2.0f),
                                         SpeedRange(0.8f, 2.0f)};

    // Level 1 asks for 3 hits without drawing a number.
    int hitTarget = 3;
    if (level != 1) {
        int extra = Random::Range(2, level / 3 + 4);
        hitTarget = std::clamp(stage + extra, kMinHitTarget, kMaxHitTarget);
    }
    hitTarget = std::min(hitTarget, caps.maxHitsPerTier);
    int tierCount = TierCount(level, stage);
    std::array<bool, 3> wallRandomDirections{level > 10, level > 20, level > 35};

    GameController::Instance().SetupStage(pointIndex, tierCount, hitTarget, level > 8,
                                          wallRandomDirections, towerSpeed, wallSpeeds,
                                          level > 12 && stage != 1);
    SetWallVisibility(level);
}

int Complexity::TierCount(int level, int stage) const
{
    return std::min(stage + level / 5, caps.maxTiers);
}

void Complexity::SetWallVisibility(int level)
{
    GameController& controller = GameController::Instance();
    if (level <= 4)
        Hide(controller.Wall1());
    if (level <= 14)
        Hide(controller.Wall2());
    if (level <= 29)
        Hide(controller.Wall3());
}

}  // namespace spinshot
