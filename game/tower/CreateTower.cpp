#include "game/tower/CreateTower.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "game/gameflow/GameController.h"
#include "game/tower/ChangeColor.h"
#include "game/tower/RotateTower.h"
#include "game/tower/SelectCore.h"
#include "game/tower/SigmentController.h"

#include <cassert>
#include <cmath>
#include <vector>

namespace spinshot {

namespace {

constexpr float kHalfStep = CreateTower::kTierStep * 0.5f;
// Pre-painting paints three picks per tier, each 0 to 2 children after the previous one.
constexpr int kPrePaintPicks = 3;
constexpr int kPrePaintMaxStride = 3;  // exclusive
constexpr int kCoreMeshCount = 4;

}  // namespace

void CreateTower::Build(int tierCount, bool prePaint)
{
    assert(tierCount >= 0 && "a tower cannot have a negative number of tiers");
    if ((tierCount > 0 && !tierTemplate.IsSet()) || !coreTemplate.IsSet()) {
        Log::Error("CreateTower on '{}': the tier or core template is not set; the tower is "
                   "not built",
                   GetGameObject().name);
        return;
    }

    World& world = GetWorld();
    Transform& self = GetTransform();
    glm::vec3 offset = math::kUp * kHalfStep;
    std::vector<GameObject*> spawned;
    spawned.reserve(static_cast<std::size_t>(tierCount) + 1);
    tiers.reserve(tiers.size() + static_cast<std::size_t>(tierCount));
    for (int i = 0; i < tierCount; ++i) {
        int yaw = Random::Range(0, 360);
        GameObject& tier = world.Instantiate(tierTemplate, self.Position(),
                                             math::Yaw(static_cast<float>(yaw)), &self);
        tier.GetTransform().SetLocalPosition(offset);
        offset += math::kUp * kTierStep;
        spawned.push_back(&tier);
        tiers.push_back({Handle<GameObject>(tier), true});
    }
    GameObject& core =
        world.Instantiate(coreTemplate, self.Position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), &self);
    core.GetTransform().SetLocalPosition(offset - math::kUp * kHalfStep);
    spawned.push_back(&core);

    if (prePaint) {
        const MaterialRef& paint = ChangeColor::Instance().segmentMaterial;
        for (std::size_t t = 0; t + 1 < spawned.size(); ++t)
            PrePaintTier(*spawned[t], paint);
    }

    int coreMesh = Random::Range(0, kCoreMeshCount);
    for (Transform* child : self.Children()) {
        if (child->GetGameObject().IsDestroyed())
            continue;
        if (SelectCore* select = child->GetGameObject().GetComponent<SelectCore>())
            select->ApplyCoreMesh(coreMesh);
    }

    self.SetLocalPosition(self.LocalPosition() - offset);
    reachChecked = false;
    UpdateReach();
    StartRising();
}

bool CreateTower::TierInReach(int tier) const
{
    return tier >= 0 && static_cast<std::size_t>(tier) < tiers.size() &&
           tiers[static_cast<std::size_t>(tier)].inReach;
}

void CreateTower::UpdateReach()
{
    const float height = GetTransform().LocalPosition().y;
    if (reachChecked && height == reachCheckedAt)
        return;
    reachChecked = true;
    reachCheckedAt = height;
    for (BuiltTier& built : tiers) {
        GameObject* tier = built.object.Get();
        if (tier == nullptr)
            continue;
        const Transform& tierTransform = tier->GetTransform();
        const float centre = height + tierTransform.LocalPosition().y;
        const bool inReach = std::abs(centre - kHalfStep) <= kReachTierSteps * kTierStep;
        const bool shown = centre + kHalfStep > 0.0f;
        if (inReach == built.inReach && shown == built.shown)
            continue;
        for (int i = 0; i < tierTransform.ChildCount(); ++i) {
            GameObject& child = tierTransform.Child(i).GetGameObject();
            if (inReach != built.inReach)
                if (Collider* collider = child.GetComponent<Collider>())
                    collider->SetEnabled(inReach);
            if (shown != built.shown)
                if (MeshRenderer* renderer = child.GetComponent<MeshRenderer>())
                    renderer->SetEnabled(shown);
        }
        built.inReach = inReach;
        built.shown = shown;
    }
}

void CreateTower::PrePaintTier(GameObject& tier, const MaterialRef& paint)
{
    const Transform& tierTransform = tier.GetTransform();
    int index = 0;
    for (int pick = 0; pick < kPrePaintPicks; ++pick) {
        SigmentController* segment =
            index < tierTransform.ChildCount()
                ? tierTransform.Child(index).GetGameObject().GetComponent<SigmentController>()
                : nullptr;
        if (segment != nullptr)
            segment->Paint(paint);
        else if (!loggedMissingSegment) {
            loggedMissingSegment = true;
            Log::Error("CreateTower on '{}': tier child {} is not a segment; pre-painting needs "
                       "segments at children 0 to 4",
                       GetGameObject().name, index);
        }
        index += Random::Range(0, kPrePaintMaxStride);
    }
}

void CreateTower::Lower(bool halfStep)
{
    lowering = true;
    lowerTarget = GetTransform().LocalPosition().y - (halfStep ? kHalfStep : kTierStep);
    if (!halfStep)
        return;
    if (RotateTower* rotation = GetGameObject().GetComponent<RotateTower>())
        rotation->rotating = false;
    else if (!loggedMissingRotation) {
        loggedMissingRotation = true;
        Log::Error("CreateTower on '{}': no RotateTower on the object to stop after the last "
                   "tier",
                   GetGameObject().name);
    }
}

void CreateTower::StartRising()
{
    rising = true;
    if (countsAsMoving) {
        GameController& controller = GameController::Instance();
        controller.SetMovingTowerCount(controller.MovingTowerCount() + 1);
    }
}

void CreateTower::Update()
{
    // The flag is cleared on the frame after arrival, so the count is given back one frame late.
    if (rising && !MoveTowardsHeight(0.0f)) {
        rising = false;
        if (countsAsMoving) {
            GameController& controller = GameController::Instance();
            controller.SetMovingTowerCount(controller.MovingTowerCount() - 1);
        }
    }
    if (lowering && !MoveTowardsHeight(lowerTarget))
        lowering = false;
    UpdateReach();
}

bool CreateTower::MoveTowardsHeight(float target)
{
    glm::vec3 position = GetTransform().LocalPosition();
    if (position.y == target)
        return false;
    position.y = math::MoveTowards(position.y, target, speed * Time::DeltaTime());
    GetTransform().SetLocalPosition(position);
    return true;
}

}  // namespace spinshot
