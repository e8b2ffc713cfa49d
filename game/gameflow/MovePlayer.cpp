#include "game/gameflow/MovePlayer.h"

#include "engine/animation/Animator.h"
#include "engine/core/MathUtil.h"
#include "engine/time/Time.h"
#include "game/gameflow/Complexity.h"
#include "game/gameflow/GameController.h"
#include "game/gameflow/LevelGenerator.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace spinshot {

namespace {

constexpr float kTankHeight = 1.0f;

GameObject& PointAt(int index)
{
    const std::vector<Handle<GameObject>>& points = LevelGenerator::Instance().points;
    assert(index >= 0 && static_cast<std::size_t>(index) < points.size() && points[index] &&
           "the tank only targets points of the laid road");
    return *points[index];
}

void ConfigureStageAt(int pointIndex)
{
    GameController& controller = GameController::Instance();
    Complexity::Instance().ConfigureStage(pointIndex, controller.Level(), controller.currentStage);
}

}  // namespace

void MovePlayer::Awake()
{
    LevelGenerator::Instance().Generated.AddListener([self = Handle<MovePlayer>(this)] {
        if (self)
            self->PlaceAtStart();
    });
}

void MovePlayer::Update()
{
    if (turning)
        StepTurn();
    if (moveState != MoveState::Driving)
        return;
    Transform& transform = GetTransform();
    glm::vec3 position = transform.Position();
    if (!math::NearlyEqual(position, target)) {
        float step = speed * Time::DeltaTime();
        glm::quat facing = math::LookRotation(target - position);
        transform.SetRotation(math::Slerp(transform.Rotation(), facing, step));
        transform.SetPosition(math::MoveTowards(position, target, step));
        return;
    }
    // Even indices are stage points; a "Line" point only hands on to the next target.
    if (pointIndex % 2 == 0)
        StopAtStage();
    ++pointIndex;
    SetTarget(pointIndex);
}

void MovePlayer::PlaceAtStart()
{
    GetTransform().SetPosition(AtTankHeight(PointAt(pointIndex)));
    // The scene opens with the tank already facing its first tower.
    GetTransform().SetRotation(FacingTower(pointIndex));
    ConfigureStageAt(pointIndex);
    ++pointIndex;
    SetTarget(pointIndex);
}

void MovePlayer::StartDriving()
{
    turning = false;
    moveState = MoveState::Driving;
    SetRunning(true);
}

void MovePlayer::StopAtStage()
{
    moveState = MoveState::Standing;
    StartTurn(FacingTower(pointIndex));
    ConfigureStageAt(pointIndex);
    SetRunning(false);
}

void MovePlayer::SetTarget(int index)
{
    LevelGenerator& road = LevelGenerator::Instance();
    if (road.points.size() == static_cast<std::size_t>(index) + 1)
        road.Extend();
    target = AtTankHeight(PointAt(index));
}

glm::quat MovePlayer::FacingTower(int stagePointIndex) const
{
    // Pieces are turned at random, so the way the tank drove in need not face the tower.
    const Transform* piece = PointAt(stagePointIndex).GetTransform().Parent();
    const Transform* tower = piece != nullptr ? piece->Find("Tower") : nullptr;
    if (tower == nullptr)
        return GetTransform().Rotation();
    glm::vec3 towards = tower->Position() - GetTransform().Position();
    towards.y = 0.0f;
    if (glm::dot(towards, towards) < 1e-10f)
        return GetTransform().Rotation();
    return math::LookRotation(towards);
}

void MovePlayer::StartTurn(const glm::quat& facing)
{
    const glm::quat& from = GetTransform().Rotation();
    float cosine = std::min(1.0f, std::abs(glm::dot(from, facing)));
    float degrees = glm::degrees(2.0f * std::acos(cosine));
    turnFrom = from;
    turnTo = facing;
    turnElapsed = 0.0f;
    turnSeconds = turnDegreesPerSecond > 0.0f ? degrees / turnDegreesPerSecond : 0.0f;
    turning = true;
    // The arrival frame takes its share of the turn, so the shooter never waits a frame more
    // than the turn lasts.
    StepTurn();
}

void MovePlayer::StepTurn()
{
    turnElapsed += Time::DeltaTime();
    if (turnElapsed >= turnSeconds) {
        GetTransform().SetRotation(turnTo);
        turning = false;
        return;
    }
    float t = turnElapsed / turnSeconds;
    GetTransform().SetRotation(math::Slerp(turnFrom, turnTo, t * t * (3.0f - 2.0f * t)));
}

glm::vec3 MovePlayer::AtTankHeight(const GameObject& point)
{
    glm::vec3 position = point.GetTransform().Position();
    return glm::vec3(position.x, kTankHeight, position.z);
}

void MovePlayer::SetRunning(bool running)
{
    if (tankAnimation)
        tankAnimation->SetBool("isRun", running);
}

}  // namespace spinshot
