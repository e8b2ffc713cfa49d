// Moves the player's tank along the road's points: places it on the first stage point when
// the road is generated, has each stage set up where the tank stands, and drives it on when
// GameController completes a stage. Lives on the tank object; the shooter reads moveState.
#pragma once

#include "engine/core/Handle.h"
#include "game/core/Singleton.h"
#include "game/gameflow/MoveState.h"

#include <glm/glm.hpp>

namespace spinshot {

class Animator;

class MovePlayer final : public Singleton<MovePlayer>
{
public:
    MoveState moveState = MoveState::Standing;
    float speed = 5.0f;  // world units per second; also the turning rate factor
    glm::vec3 target{0.0f};
    int pointIndex = 0;  // index in LevelGenerator's points of the target (or of the start)
    Handle<Animator> tankAnimation;  // the shown tank model's; receives the bool "isRun"

    // Called by GameController when the level has another stage.
    void StartDriving();
    // Called by LevelGenerator's Generated: puts the tank on point 0 facing its tower and sets
    // up the first stage.
    void PlaceAtStart();

    void Awake() override;
    void Update() override;

private:
    // Stands the tank at the stage point it reached, facing its tower, and sets the stage up.
    void StopAtStage();
    // Extends the road first when `index` is its last point.
    void SetTarget(int index);
    // Turns the tank about the vertical axis towards the tower of the piece whose stage point
    // is `stagePointIndex`.
    void FaceTower(int stagePointIndex);
    static glm::vec3 AtTankHeight(const GameObject& point);
    void SetRunning(bool running);
};

}  // namespace spinshot
