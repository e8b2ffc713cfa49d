#include "tools/autoplay/AutoPlayer.h"

#include "engine/core/MathUtil.h"
#include "engine/core/World.h"
#include "engine/input/PointerInput.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "game/gameflow/MovePlayer.h"
#include "game/shooting/Bullet.h"
#include "game/shooting/TankTurret.h"
#include "game/tower/ChangeColor.h"
#include "game/tower/CreateTower.h"

#include <cmath>

namespace spinshot {

namespace {

constexpr int kPointerId = 0;
constexpr float kRayLength = 40.0f;
// A projectile that has not shown up this many frames after a tap was never fired.
constexpr int kShotAppearFrames = 3;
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

AutoPlayer::AutoPlayer(World& world, PointerInput& input, AutoPlayerSettings settings)
    : world(&world), input(&input), physics(world.Service<PhysicsSystem>()), settings(settings)
{
    world.AddFrameHook(FramePhase::PollEvents, [this] { Think(); });
}

bool AutoPlayer::FindScene()
{
    MovePlayer* mover = world->FindObjectOfType<MovePlayer>();
    TankTurret* turret = world->FindObjectOfType<TankTurret>();
    if (mover == nullptr || turret == nullptr || turret->muzzle.Get() == nullptr)
        return false;
    tank = Handle<GameObject>(mover->GetGameObject());
    muzzle = turret->muzzle;
    return true;
}

void AutoPlayer::ObserveTurning(Turning& turning, float deltaTime)
{
    GameObject* object = turning.object.Get();
    if (object == nullptr)
        return;
    float yaw = math::YawDegrees(object->GetTransform().Rotation());
    if (turning.seen && deltaTime > 0.0f)
        turning.degreesPerSecond = WrapDegrees(yaw - turning.lastYaw) / deltaTime;
    turning.lastYaw = yaw;
    turning.seen = true;
}

bool AutoPlayer::SceneIsSteady()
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
        for (int i = 0; i < 3; ++i) {
            walls[i] = Turning{};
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

glm::vec3 AutoPlayer::TurnAboutTower(const glm::vec3& point, float degrees) const
{
    glm::vec3 centre = tower.object->GetTransform().Position();
    glm::vec3 offset = point - centre;
    return centre + math::Yaw(degrees) * offset;
}

bool AutoPlayer::IsWallOf(const Collider& collider, const GameObject& wall) const
{
    return collider.GetGameObject().CompareTag("Lose") &&
           collider.GetTransform().IsChildOf(wall.GetTransform());
}

std::optional<float> AutoPlayer::DistanceToTower(const glm::vec3& from,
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

bool AutoPlayer::SegmentIsFresh(const glm::vec3& point) const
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
    ChangeColor* theme = world->FindObjectOfType<ChangeColor>();
    if (renderer == nullptr || theme == nullptr || theme->segmentMaterial == nullptr)
        return false;
    return ColorDistanceSquared(renderer->ShownColor(), theme->segmentMaterial->GetColor()) >=
           1e-10f;
}

bool AutoPlayer::PathIsClear(const glm::vec3& from, const glm::vec3& direction,
                             float flightSeconds) const
{
    float lag = Time::DeltaTime();
    for (const Turning& wall : walls) {
        GameObject* wallObject = wall.object.Get();
        if (wallObject == nullptr || !wallObject->ActiveInHierarchy())
            continue;
        // Follow the flight in the wall's own turning frame: where the shot will be at time t
        // is where a point of the wall, turned back by the wall's turn until t, is now.
        for (float margin : {0.0f, settings.wallMarginDegrees, -settings.wallMarginDegrees}) {
            glm::vec3 previous = TurnAboutTower(from, margin);
            for (float t = settings.pathStepSeconds; t <= flightSeconds + 1e-4f;
                 t += settings.pathStepSeconds) {
                glm::vec3 along = from + direction * (settings.projectileSpeed * t);
                glm::vec3 now = TurnAboutTower(along, margin - wall.degreesPerSecond * (t + lag));
                auto hit = physics->RayCast(previous, now);
                if (hit && IsWallOf(*hit->collider, *wallObject))
                    return false;
                previous = now;
            }
        }
    }
    return true;
}

void AutoPlayer::Think()
{
    if (physics == nullptr)
        return;
    if (world->SceneLoadCount() != sceneLoads) {
        sceneLoads = world->SceneLoadCount();
        tank = {};
        tower = Turning{};
        pressed = false;
        waitingForShot = false;
        shotInFlight = {};
        steadyFrames = 0;
    }
    if (paused)
        return;
    if (tank.Get() == nullptr && !FindScene())
        return;
    if (pressed) {
        input->Release(kPointerId, settings.tapPoint);
        pressed = false;
        waitingForShot = true;
        waitFrames = 0;
        return;
    }

    float deltaTime = Time::DeltaTime();
    bool steady = SceneIsSteady();
    ObserveTurning(tower, deltaTime);
    for (Turning& wall : walls)
        ObserveTurning(wall, deltaTime);

    if (waitingForShot) {
        // One shot at a time: the next aim needs the paint of this one.
        if (!shotInFlight.WasSet()) {
            if (Bullet* shot = world->FindObjectOfType<Bullet>())
                shotInFlight = Handle<GameObject>(shot->GetGameObject());
            else if (++waitFrames > kShotAppearFrames)
                waitingForShot = false;
            return;
        }
        if (shotInFlight.Get() != nullptr)
            return;
        waitingForShot = false;
        shotInFlight = {};
        steadyFrames = 0;
        return;
    }
    if (!steady || !tower.seen || muzzle.Get() == nullptr)
        return;

    glm::vec3 from = muzzle->GetTransform().Position();
    glm::vec3 direction = Flat(muzzle->GetTransform().Forward());
    if (glm::length(direction) < 1e-4f)
        return;
    direction = glm::normalize(direction);
    std::optional<float> distance = DistanceToTower(from, direction);
    if (!distance)
        return;
    float flightSeconds = *distance / settings.projectileSpeed;
    glm::vec3 aim = from + direction * *distance;
    // Where the tower will have carried the segment that now faces the aim when the shot lands.
    glm::vec3 landing =
        TurnAboutTower(aim, -tower.degreesPerSecond * (flightSeconds + Time::DeltaTime()));
    for (float margin : {0.0f, settings.segmentMarginDegrees, -settings.segmentMarginDegrees})
        if (!SegmentIsFresh(TurnAboutTower(landing, margin)))
            return;
    if (!PathIsClear(from, direction, flightSeconds))
        return;
    input->Press(kPointerId, settings.tapPoint);
    pressed = true;
    ++taps;
}

}  // namespace spinshot
