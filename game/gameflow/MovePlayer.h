// Moves the player's tank along the road's points: places it on the first stage point when
// the road is generated, has each stage set up where the tank stands, turns it there to face
// the stage's tower while the tower rises, and drives it on when GameController completes a
// stage. Lives on the tank object; the shooter reads moveState and IsTurning.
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
    // Average rate of the turn to face the tower on arrival at a stage, degrees per second;
    // the turn eases in and out.
    float turnDegreesPerSecond = 240.0f;
    glm::vec3 target{0.0f};
    int pointIndex = 0;  // index in LevelGenerator's points of the target (or of the start)
    Handle<Animator> tankAnimation;  // the shown tank model's; receives the bool "isRun"

    // Called by GameController when the level has another stage.
    void StartDriving();
    // Called by LevelGenerator's Generated: puts the tank on point 0 facing its tower and sets
    // up the first stage.
    void PlaceAtStart();

    // The tank stands at a stage and is still turning to face its tower.
    bool IsTurning() const { return turning; }

    void Awake() override;
    void Update() override;

private:
    // Stands the tank at the stage point it reached, starts its turn to the tower and sets the
    // stage up.
    void StopAtStage();
    // Extends the road first when `index` is its last point.
    void SetTarget(int index);
    // The turn about the vertical axis that faces the tower of the piece whose stage point is
    // `stagePointIndex` from where the tank stands; the tank's own when there is none.
    glm::quat FacingTower(int stagePointIndex) const;
    void StartTurn(const glm::quat& facing);
    void StepTurn();
    static glm::vec3 AtTankHeight(const GameObject& point);
    void SetRunning(bool running);

    bool turning = false;
    glm::quat turnFrom{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat turnTo{1.0f, 0.0f, 0.0f, 0.0f};
    float turnSeconds = 0.0f;  // the whole turn's length
    float turnElapsed = 0.0f;
};

}  // namespace spinshot
