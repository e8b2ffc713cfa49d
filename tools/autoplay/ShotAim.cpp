#include "tools/autoplay/ShotAim.h"

#include "engine/core/MathUtil.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "game/gameflow/MovePlayer.h"
#include "game/shooting/TankTurret.h"
#include "game/tower/ChangeColor.h"
#include "game/tower/CreateTower.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace spinshot {

namespace {

constexpr float kRayLength = 40.0f;
// Frames without motion of tank and tower before the bot trusts what it sees.
constexpr int kSteadyFramesNeeded = 2;
// Where the bot probes a segment's face: from just outside the tier's surface inwards.
constexpr float kProbeOutside = 0.3f;
constexpr float kProbeInside = 0.2f;

glm::vec3 Flat(const glm::vec3& v)
{
    return {v.x, 0.0f, v.z};
}

float WrapDegrees(float degrees)
{
    degrees = std::fmod(degrees + 180.0f, 360.0f);
    if (degrees < 0.0f)
        degrees += 360.0f;
    return degrees - 180.0f;
}

}  // namespace

ShotAim::ShotAim(World& world, const AutoPlayerSettings& settings)
    : world(&world), physics(world.Service<PhysicsSystem>()), settings(settings)
{}

void ShotAim::Forget()
{
    tank = {};
    tower = Turning{};
    steadyFrames = 0;
    steady = false;
}

bool ShotAim::Watch()
{
    steady = false;
    if (physics == nullptr)
        return false;
    // A new skin brings a new muzzle.
    if ((tank.Get() == nullptr || muzzle.Get() == nullptr) && !FindScene())
        return false;
    float deltaTime = Time::DeltaTime();
    steady = SceneIsSteady();
    ObserveTurning(tower, deltaTime);
    for (Turning& wall : walls)
        ObserveTurning(wall, deltaTime);
    return true;
}

bool ShotAim::ShotLands(Landing landing)
{
    if (!steady || !tower.seen || muzzle.Get() == nullptr)
        return false;
    glm::vec3 from = muzzle->GetTransform().Position();
    glm::vec3 direction = Flat(muzzle->GetTransform().Forward());
    if (glm::length(direction) < 1e-4f)
        return false;
    direction = glm::normalize(direction);
    std::optional<float> distance = DistanceToTower(from, direction);
    if (!distance)
        return false;
    if (!wallsLooked)
        LookAtWalls();
    for (int i = 0; i < 3; ++i)
        if (wallShapes[i].any && walls[i].watchedSeconds < settings.wallWatchSeconds)
            return false;
    float flightSeconds = *distance / settings.projectileSpeed;
    glm::vec3 aim = from + direction * *distance;
    // Where the tower will have carried the segment that now faces the aim when the shot lands;
    // a tower seen turning both ways may turn back meanwhile.
    float turn = tower.degreesPerSecond * (flightSeconds + Time::DeltaTime());
    for (float rate : {turn, MayTurnBackSoon(tower) ? -turn : turn}) {
        glm::vec3 landed = TurnAboutTower(aim, -rate);
        if (landing == Landing::Painted) {
            if (!AimFails(landed))
                return false;
            continue;
        }
        for (float margin : {0.0f, settings.segmentMarginDegrees, -settings.segmentMarginDegrees})
            if (!SegmentIsFresh(TurnAboutTower(landed, margin)))
                return false;
    }
    return PathIsClear(from, direction, flightSeconds);
}

bool ShotAim::FindScene()
{
    MovePlayer* mover = world->FindObjectOfType<MovePlayer>();
    if (mover == nullptr)
        return false;
    // The turret of the model the tank shows, which changes with the skin; models elsewhere
    // (the shop's) do not shoot.
    TankTurret* turret = nullptr;
    for (TankTurret* candidate : world->FindObjectsOfType<TankTurret>())
        if (candidate->GetTransform().IsChildOf(mover->GetTransform()))
            turret = candidate;
    if (turret == nullptr || turret->muzzle.Get() == nullptr)
        return false;
    ChangeColor* theme = world->FindObjectOfType<ChangeColor>();
    if (theme == nullptr || theme->segmentMaterial == nullptr)
        return false;
    tank = Handle<GameObject>(mover->GetGameObject());
    muzzle = turret->muzzle;
    // Painted segments all show this colour.
    paint = theme->segmentMaterial;
    return true;
}

void ShotAim::ObserveTurning(Turning& turning, float deltaTime)
{
    GameObject* object = turning.object.Get();
    if (object == nullptr)
        return;
    float yaw = math::YawDegrees(object->GetTransform().Rotation());
    if (turning.seen && deltaTime > 0.0f) {
        float rate = WrapDegrees(yaw - turning.lastYaw) / deltaTime;
        float previous = turning.degreesPerSecond;
        if (rate * previous < 0.0f) {
            turning.reversed = true;
            // Turning back at the same pace from one frame to the next is a jump, not a sway.
            if (std::abs(rate + previous) < 0.25f * std::abs(previous))
                turning.jumps = true;
        }
        // A speed-up needs two paces seen one after the other.
        if (turning.rateSamples >= 1 && !(rate * previous < 0.0f && turning.jumps))
            turning.fastestSpeedUp =
                std::max(turning.fastestSpeedUp, std::abs(rate - previous) / deltaTime);
        float pace = std::abs(rate);
        turning.speedingUp = pace > std::abs(previous) + 1e-3f;
        turning.fastest = std::max(turning.fastest, pace);
        if (pace > 1e-3f)
            turning.slowest = std::min(turning.slowest, pace);
        bool jumped = rate * previous < 0.0f && turning.jumps &&
                      std::abs(rate + previous) < 0.25f * std::abs(previous);
        if (jumped)
            turning.fullSpeedSeconds = 1e9f;  // the cycle has just started
        else if (pace >= 0.97f * turning.fastest)
            turning.fullSpeedSeconds += deltaTime;
        else
            turning.fullSpeedSeconds = 0.0f;
        turning.degreesPerSecond = rate;
        turning.watchedSeconds += deltaTime;
        ++turning.rateSamples;
    }
    turning.lastYaw = yaw;
    turning.seen = true;
}

bool ShotAim::SceneIsSteady()
{
    Transform& tankTransform = tank->GetTransform();
    glm::vec3 position = tankTransform.Position();
    float yaw = math::YawDegrees(tankTransform.Rotation());
    bool tankStill = math::NearlyEqual(position, lastTankPosition) && yaw == lastTankYaw;
    lastTankPosition = position;
    lastTankYaw = yaw;
    if (!tankStill) {
        // The tank moved: the stage ahead has another tower and other walls.
        tower = Turning{};
        steadyFrames = 0;
        return false;
    }
    if (tower.object.Get() == nullptr) {
        float nearest = 1e9f;
        for (CreateTower* candidate : world->FindObjectsOfType<CreateTower>()) {
            if (candidate->GetGameObject().name != "Tower")
                continue;
            float distance = glm::length(Flat(candidate->GetTransform().Position() - position));
            if (distance < nearest) {
                nearest = distance;
                tower = Turning{Handle<GameObject>(candidate->GetGameObject())};
            }
        }
        wallsLooked = false;
        for (int i = 0; i < 3; ++i) {
            walls[i] = Turning{};
            wallShapes[i] = WallShape{};
            Transform* piece = tower.object ? tower.object->GetTransform().Parent() : nullptr;
            if (Transform* wall = piece ? piece->Find("Wall" + std::to_string(i + 1)) : nullptr)
                walls[i].object = Handle<GameObject>(wall->GetGameObject());
        }
        steadyFrames = 0;
    }
    GameObject* towerObject = tower.object.Get();
    if (towerObject == nullptr)
        return false;
    float height = towerObject->GetTransform().Position().y;
    steadyFrames = height == lastTowerHeight ? steadyFrames + 1 : 0;
    lastTowerHeight = height;
    return steadyFrames >= kSteadyFramesNeeded;
}

glm::vec3 ShotAim::TurnAboutTower(const glm::vec3& point, float degrees) const
{
    glm::vec3 centre = tower.object->GetTransform().Position();
    glm::vec3 offset = point - centre;
    return centre + math::Yaw(degrees) * offset;
}

bool ShotAim::IsWallOf(const Collider& collider, const GameObject& wall) const
{
    return collider.GetGameObject().CompareTag("Lose") &&
           collider.GetTransform().IsChildOf(wall.GetTransform());
}

std::optional<float> ShotAim::DistanceToTower(const glm::vec3& from,
                                              const glm::vec3& direction) const
{
    glm::vec3 start = from;
    for (int passes = 0; passes < 8; ++passes) {
        auto hit = physics->RayCast(start, start + direction * kRayLength);
        if (!hit)
            return std::nullopt;
        const GameObject& touched = hit->collider->GetGameObject();
        if (touched.CompareTag("Lose")) {
            // Look past the wall: it turns away, the tower stays.
            start = hit->point + direction * 0.02f;
            continue;
        }
        if (!touched.GetTransform().IsChildOf(tower.object->GetTransform()))
            return std::nullopt;
        return glm::length(hit->point - from);
    }
    return std::nullopt;
}

bool ShotAim::AimFails(const glm::vec3& landing) const
{
    for (float margin : {0.0f, settings.segmentMarginDegrees, -settings.segmentMarginDegrees})
        if (SegmentIsFresh(TurnAboutTower(landing, margin)))
            return false;
    return true;
}

bool ShotAim::SegmentIsFresh(const glm::vec3& point) const
{
    glm::vec3 centre = tower.object->GetTransform().Position();
    glm::vec3 radial = Flat(point - centre);
    float radius = glm::length(radial);
    if (radius < 1e-4f)
        return false;
    radial /= radius;
    glm::vec3 level{centre.x, point.y, centre.z};
    auto hit = physics->RayCast(level + radial * (radius + kProbeOutside),
                                level + radial * (radius - kProbeInside));
    if (!hit || !hit->collider->GetTransform().IsChildOf(tower.object->GetTransform()))
        return false;
    const auto* renderer = hit->collider->GetGameObject().GetComponent<MeshRenderer>();
    if (renderer == nullptr)
        return false;
    return ColorDistanceSquared(renderer->ShownColor(), paint->GetColor()) >= 1e-10f;
}

void ShotAim::LookAtWalls()
{
    // Look out from just beyond the tower in every direction and note each wall met.
    glm::vec3 centre = tower.object->GetTransform().Position();
    centre.y = muzzle->GetTransform().Position().y;
    constexpr float kFrom = 1.2f;
    constexpr float kTo = 4.0f;
    for (int bin = 0; bin < kWallBins; ++bin) {
        float degrees = (static_cast<float>(bin) + 0.5f) * 360.0f / kWallBins;
        glm::vec3 outward = math::Yaw(degrees) * math::kForward;
        float radius = kFrom;
        for (int passes = 0; passes < 6 && radius < kTo; ++passes) {
            auto hit = physics->RayCast(centre + outward * radius, centre + outward * kTo);
            if (!hit)
                break;
            float hitRadius = glm::length(Flat(hit->point - centre));
            for (int i = 0; i < 3; ++i) {
                GameObject* wall = walls[i].object.Get();
                if (wall == nullptr || !IsWallOf(*hit->collider, *wall))
                    continue;
                WallShape& shape = wallShapes[i];
                float wallYaw = math::YawDegrees(wall->GetTransform().Rotation());
                float local = std::fmod(degrees - wallYaw + 720.0f, 360.0f);
                shape.covered[static_cast<std::size_t>(local / 360.0f * kWallBins) % kWallBins] =
                    true;
                shape.innerRadius = shape.any ? std::min(shape.innerRadius, hitRadius) : hitRadius;
                shape.outerRadius = std::max(shape.outerRadius, hitRadius);
                shape.any = true;
            }
            radius = hitRadius + 0.01f;
        }
    }
    // Rays meet a wall's inner face only; its thickness is allowed for here. The margin is
    // added once, by widening every covered direction.
    int marginBins = static_cast<int>(std::ceil(settings.wallMarginDegrees * kWallBins / 360.0f));
    for (WallShape& shape : wallShapes) {
        shape.outerRadius += 0.25f;
        std::array<bool, kWallBins> widened{};
        for (int bin = 0; bin < kWallBins; ++bin)
            if (shape.covered[static_cast<std::size_t>(bin)])
                for (int offset = -marginBins; offset <= marginBins; ++offset)
                    widened[static_cast<std::size_t>((bin + offset + kWallBins) % kWallBins)] =
                        true;
        shape.covered = widened;
    }
    wallsLooked = true;
}

bool ShotAim::WallCovers(const WallShape& shape, float localDegrees) const
{
    float degrees = std::fmod(localDegrees, 360.0f);
    if (degrees < 0.0f)
        degrees += 360.0f;
    return shape.covered[static_cast<std::size_t>(degrees / 360.0f * kWallBins) % kWallBins];
}

bool ShotAim::MayJumpSoon(const Turning& turning)
{
    constexpr float kAfterFullSpeedSeconds = 0.15f;
    return turning.jumps &&
           (turning.speedingUp || turning.fullSpeedSeconds < kAfterFullSpeedSeconds);
}

bool ShotAim::MayTurnBackSoon(const Turning& turning)
{
    return turning.reversed && std::abs(turning.degreesPerSecond) < 1.3f * turning.slowest;
}

bool ShotAim::PathIsClear(const glm::vec3& from, const glm::vec3& direction,
                          float flightSeconds) const
{
    glm::vec3 centre = tower.object->GetTransform().Position();
    float lag = Time::DeltaTime();
    for (int i = 0; i < 3; ++i) {
        const WallShape& shape = wallShapes[i];
        GameObject* wallObject = walls[i].object.Get();
        if (!shape.any || wallObject == nullptr || !wallObject->ActiveInHierarchy())
            continue;
        const Turning& wall = walls[i];
        float wallYaw = math::YawDegrees(wallObject->GetTransform().Rotation());
        for (float t = 0.0f; t <= flightSeconds + 1e-4f; t += settings.pathStepSeconds) {
            glm::vec3 along = Flat(from + direction * (settings.projectileSpeed * t) - centre);
            float radius = glm::length(along);
            if (radius < shape.innerRadius || radius > shape.outerRadius)
                continue;
            float worldDegrees = glm::degrees(std::atan2(along.x, along.z));
            // The wall may speed up or slow down while the shot flies, as fast as it has been
            // seen to, and one that jumps back may do so now.
            float elapsed = t + lag;
            float sway = 0.6f * wall.fastestSpeedUp * elapsed * elapsed;
            float ahead = wall.degreesPerSecond * elapsed;
            for (float turned : {ahead, ahead + sway, ahead - sway, 0.5f * ahead})
                if (WallCovers(shape, worldDegrees - (wallYaw + turned)))
                    return false;
            if (MayJumpSoon(wall))
                for (float turned : {-ahead, -ahead + sway, -ahead - sway})
                    if (WallCovers(shape, worldDegrees - (wallYaw + turned)))
                        return false;
        }
    }
    return true;
}

}  // namespace spinshot
