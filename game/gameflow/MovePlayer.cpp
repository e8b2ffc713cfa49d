#include "game/gameflow/MovePlayer.h"

#include "engine/animation/Animator.h"
#include "engine/core/MathUtil.h"
#include "engine/time/Time.h"
#include "game/gameflow/Complexity.h"
#include "game/gameflow/GameController.h"
#include "game/gameflow/LevelGenerator.h"

#include <cassert>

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
    FaceTower(pointIndex);
    ConfigureStageAt(pointIndex);
    ++pointIndex;
    SetTarget(pointIndex);
}

void MovePlayer::StartDriving()
{
    moveState = MoveState::Driving;
    SetRunning(true);
}

void MovePlayer::StopAtStage()
{
    moveState = MoveState::Standing;
    FaceTower(pointIndex);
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

void MovePlayer::FaceTower(int stagePointIndex)
{
    // Pieces are turned at random, so the way the tank drove in need not face the tower.
    Transform* piece = PointAt(stagePointIndex).GetTransform().Parent();
    Transform* tower = piece != nullptr ? piece->Find("Tower") : nullptr;
    if (tower == nullptr)
        return;
    glm::vec3 towards = tower->Position() - GetTransform().Position();
    towards.y = 0.0f;
    if (glm::dot(towards, towards) < 1e-10f)
        return;
    GetTransform().SetRotation(math::LookRotation(towards));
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
