#include "game/shop/BonusStretch.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Transform.h"
#include "game/gameflow/GameController.h"
#include "game/gameflow/LevelGenerator.h"
#include "game/gameflow/MovePlayer.h"
#include "game/shop/Bonus.h"

#include <glm/glm.hpp>

#include <cstddef>

namespace spinshot {

namespace {

bool warnedNoStretch = false;

// The point `distance` along the legs; beyond either end it runs on along the end's leg.
glm::vec3 Along(const std::array<glm::vec3, 3>& path, float distance)
{
    float first = glm::length(path[1] - path[0]);
    if (distance <= first && first > 0.0f)
        return path[0] + (path[1] - path[0]) * (distance / first);
    float second = glm::length(path[2] - path[1]);
    if (second <= 0.0f)
        return path[1];
    return path[1] + (path[2] - path[1]) * ((distance - first) / second);
}

}  // namespace

std::vector<BonusStretch::Placement> BonusStretch::Spread(const std::array<glm::vec3, 3>& path,
                                                          int count)
{
    std::vector<Placement> placements;
    if (count <= 0)
        return placements;
    placements.reserve(static_cast<std::size_t>(count));
    float length = glm::length(path[1] - path[0]) + glm::length(path[2] - path[1]);
    constexpr float kHeadingProbe = 0.05f;
    for (int k = 0; k < count; ++k) {
        float share = count == 1 ? 0.5f : static_cast<float>(k) / static_cast<float>(count - 1);
        float distance = length * (kFirstAt + (kLastAt - kFirstAt) * share);
        Placement placement;
        placement.position = Along(path, distance);
        glm::vec3 ahead =
            Along(path, distance + kHeadingProbe) - Along(path, distance - kHeadingProbe);
        ahead.y = 0.0f;
        if (glm::dot(ahead, ahead) > 1e-10f)
            placement.rotation = math::LookRotation(ahead);
        placements.push_back(placement);
    }
    return placements;
}

int BonusStretch::LaidCount() const
{
    int count = 0;
    for (const Handle<GameObject>& coin : laid)
        count += coin ? 1 : 0;
    return count;
}

void BonusStretch::OnEnable()
{
    ClearLaid();
    tankDrove = false;
    // The last stage's completion ends the level: the tank does not drive on.
    GameController& controller = GameController::Instance();
    if (controller.currentStage > controller.StageCount())
        return;
    if (!coinTemplate.IsSet() || coinCount <= 0)
        return;

    // The tank stands at a stage point and targets that piece's "Line" point; the next stage
    // point comes right after it.
    const MovePlayer& mover = MovePlayer::Instance();
    const std::vector<Handle<GameObject>>& points = LevelGenerator::Instance().points;
    auto index = static_cast<std::size_t>(mover.pointIndex);
    if (mover.pointIndex < 0 || index + 1 >= points.size() || !points[index] ||
        !points[index + 1]) {
        if (!warnedNoStretch) {
            warnedNoStretch = true;
            Log::Warning("BonusStretch: the road ahead of the tank is not laid; no bonus coins");
        }
        return;
    }
    glm::vec3 via = points[index]->GetTransform().Position();
    glm::vec3 from = mover.GetTransform().Position();
    from.y = via.y;
    std::array<glm::vec3, 3> path{from, via, points[index + 1]->GetTransform().Position()};

    World& world = GetWorld();
    glm::vec3 lift{0.0f, heightAboveRoad, 0.0f};
    for (const Placement& placement : Spread(path, coinCount)) {
        GameObject& coin = world.Instantiate(coinTemplate, placement.position + lift,
                                             placement.rotation, &GetTransform());
        if (Bonus* bonus = coin.GetComponent<Bonus>())
            bonus->money = coinValue;
        laid.emplace_back(coin);
    }
}

void BonusStretch::Update()
{
    if (MovePlayer::Instance().moveState == MoveState::Driving) {
        tankDrove = true;
        return;
    }
    if (tankDrove)
        GetGameObject().SetActive(false);
}

void BonusStretch::ClearLaid()
{
    for (Handle<GameObject>& coin : laid)
        if (GameObject* object = coin.Get())
            GetWorld().Destroy(*object);
    laid.clear();
}

}  // namespace spinshot
