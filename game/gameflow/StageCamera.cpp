#include "game/gameflow/StageCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/time/Time.h"
#include "game/gameflow/GameController.h"
#include "game/gameflow/LevelGenerator.h"
#include "game/gameflow/MovePlayer.h"
#include "game/scenes/SceneLayout.h"
#include "game/tower/CreateTower.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <limits>
#include <utility>

namespace spinshot {

namespace {

using L = SceneLayout;

constexpr float kFieldOfViewDegrees = 40.0f;
// The part of the picture the framed points keep to, in GL's -1..1 across and up: room at the
// top for the level number and the hit icons, a little at the sides and the bottom.
constexpr float kFrameLeft = -0.9f;
constexpr float kFrameRight = 0.9f;
constexpr float kFrameBottom = -0.88f;
constexpr float kFrameTop = 0.6f;
// Tiers above the active one kept in the picture; taller towers run out of the top.
constexpr int kFramedTiers = 6;
constexpr float kCoreHeight = 0.9f;
constexpr int kRingPoints = 12;
// The platform around the walls kept in view; the island's rim may run out at the sides.
constexpr float kFramedPlatformRadius = 2.4f;
// The tank's model around its object: half width, half length and height above the road.
constexpr float kTankHalfWidth = 0.45f;
constexpr float kTankHalfLength = 0.6f;
constexpr float kTankTop = 0.9f;
// The last stretch to a stage point, world units, over which the view turns to frame the stage,
// assuming a tower of this many tiers until it is built.
constexpr float kApproachUnits = 6.0f;
constexpr int kApproachTiers = 2;
// The nearest a framed point may come to the camera, world units.
constexpr float kNearestPoint = 4.0f;

// The points to keep in the picture; fixed storage, so framing allocates nothing.
struct FramePoints
{
    static constexpr std::size_t kCapacity = 8 + 3 * kRingPoints;
    std::array<glm::vec3, kCapacity> items{};
    std::size_t count = 0;

    void Add(const glm::vec3& point)
    {
        assert(count < kCapacity && "FramePoints: raise kCapacity for the new points");
        items[count++] = point;
    }
    void AddRing(const glm::vec3& centre, float radius, float height)
    {
        for (int k = 0; k < kRingPoints; ++k) {
            float angle = glm::two_pi<float>() * static_cast<float>(k) / kRingPoints;
            Add(centre + glm::vec3(radius * std::sin(angle), height, radius * std::cos(angle)));
        }
    }
    // The tank standing on the road at `road`, turned by `turn`.
    void AddTank(const glm::vec3& road, const glm::quat& turn)
    {
        glm::vec3 right = turn * math::kRight * kTankHalfWidth;
        glm::vec3 ahead = turn * math::kForward * kTankHalfLength;
        for (float height : {0.0f, kTankTop})
            for (float across : {-1.0f, 1.0f})
                for (float along : {-1.0f, 1.0f})
                    Add(road + across * right + along * ahead + glm::vec3(0.0f, height, 0.0f));
    }
};

// One axis of the picture: `axis` across it, `forward` the view, tanHalf the tangent of half
// the field of view on this axis, lo and hi the part of the -1..1 range the points keep to.
// A point shows at (across - offset) / (tanHalf * (ahead + distance)).
struct Axis
{
    glm::vec3 axis;
    float tanHalf;
    float lo;
    float hi;

    // For a point to fall in [lo, hi] the offset must lie between across - hi*t*(ahead + d)
    // and across - lo*t*(ahead + d); returns the largest lower and the smallest upper bound.
    std::pair<float, float> Bounds(const FramePoints& points, const glm::vec3& anchor,
                                   const glm::vec3& forward, float distance) const
    {
        float most = std::numeric_limits<float>::lowest();
        float least = std::numeric_limits<float>::max();
        for (std::size_t k = 0; k < points.count; ++k) {
            glm::vec3 d = points.items[k] - anchor;
            float across = glm::dot(d, axis);
            float ahead = glm::dot(d, forward) + distance;
            most = std::max(most, across - hi * tanHalf * ahead);
            least = std::min(least, across - lo * tanHalf * ahead);
        }
        return {most, least};
    }
    // The least distance back at which some offset fits every point.
    float Distance(const FramePoints& points, const glm::vec3& anchor,
                   const glm::vec3& forward) const
    {
        auto [most, least] = Bounds(points, anchor, forward, 0.0f);
        return (most - least) / ((hi - lo) * tanHalf);
    }
    // The offset in the middle of those that fit at `distance`.
    float Offset(const FramePoints& points, const glm::vec3& anchor, const glm::vec3& forward,
                 float distance) const
    {
        auto [most, least] = Bounds(points, anchor, forward, distance);
        return 0.5f * (most + least);
    }
};

StageCamera::Pose Frame(const FramePoints& points, const glm::quat& rotation,
                        float fieldOfViewDegrees, float aspect)
{
    glm::vec3 forward = rotation * math::kForward;
    glm::vec3 anchor = points.items[0];
    float tanVertical = std::tan(glm::radians(0.5f * fieldOfViewDegrees));
    Axis horizontal{rotation * math::kRight, tanVertical * aspect, kFrameLeft, kFrameRight};
    Axis vertical{rotation * math::kUp, tanVertical, kFrameBottom, kFrameTop};
    float nearest = std::numeric_limits<float>::max();
    for (std::size_t k = 0; k < points.count; ++k)
        nearest = std::min(nearest, glm::dot(points.items[k] - anchor, forward));
    float distance =
        std::max({horizontal.Distance(points, anchor, forward),
                  vertical.Distance(points, anchor, forward), kNearestPoint - nearest});
    return {anchor + horizontal.Offset(points, anchor, forward, distance) * horizontal.axis +
                vertical.Offset(points, anchor, forward, distance) * vertical.axis -
                distance * forward,
            rotation};
}

glm::vec3 Flat(const glm::vec3& point)
{
    return {point.x, 0.0f, point.z};
}

glm::quat ViewRotation(float yawDegrees, float pitchDegrees)
{
    return math::Yaw(yawDegrees) * glm::angleAxis(glm::radians(pitchDegrees), math::kRight);
}

}  // namespace

void StageCamera::AddToScene(World& world)
{
    GameObject& view = world.CreateObject("Main Camera");
    view.AddComponent<Camera>().fieldOfViewDegrees = kFieldOfViewDegrees;
    StageCamera& stage = view.AddComponent<StageCamera>();
    stage.tank = Handle<MovePlayer>(world.FindObjectOfType<MovePlayer>());
    stage.controller = Handle<GameController>(world.FindObjectOfType<GameController>());
    stage.road = Handle<LevelGenerator>(world.FindObjectOfType<LevelGenerator>());
    stage.sun = Handle<Light>(world.CreateObject("Sun").AddComponent<Light>());
}

StageCamera::Pose StageCamera::FramingPose() const
{
    if (!tank)
        return {GetTransform().Position(), GetTransform().Rotation()};
    const Transform& body = tank->GetTransform();
    glm::vec3 road = Flat(body.Position());
    if (AtStage())
        return StageFraming(road, Flat(controller->Tower()->GetTransform().Position()),
                            controller->RemainingTiers());

    float yaw = math::YawDegrees(body.Rotation());
    Pose chase{road + math::Yaw(yaw) * chaseOffset, ViewRotation(yaw, pitchDegrees)};
    // On the last stretch to a stage point, turn towards that stage's framing, so that the view
    // has nearly arrived when the tank has.
    const Transform* next = tank->pointIndex % 2 == 0 ? StagePoint(tank->pointIndex) : nullptr;
    const Transform* piece = next != nullptr ? next->Parent() : nullptr;
    const Transform* tower = piece != nullptr ? piece->Find("Tower") : nullptr;
    if (tower == nullptr)
        return chase;
    glm::vec3 stop = Flat(next->Position());
    float left = glm::length(stop - road);
    float arrived = 1.0f - std::clamp(left / kApproachUnits, 0.0f, 1.0f);
    if (arrived <= 0.0f)
        return chase;
    arrived = arrived * arrived * (3.0f - 2.0f * arrived);
    Pose stage = StageFraming(stop, Flat(tower->Position()), kApproachTiers);
    return {glm::mix(chase.position, stage.position, arrived),
            math::Slerp(chase.rotation, stage.rotation, arrived)};
}

StageCamera::Pose StageCamera::StageFraming(const glm::vec3& road, const glm::vec3& axis,
                                            int remainingTiers) const
{
    const Camera* camera = GetGameObject().GetComponent<Camera>();
    float fieldOfView = camera != nullptr ? camera->fieldOfViewDegrees : kFieldOfViewDegrees;
    float aspect = camera != nullptr ? camera->aspect : 9.0f / 16.0f;
    glm::vec3 towards = axis - road;
    glm::quat facing = glm::dot(towards, towards) > 1e-6f ? math::LookRotation(towards)
                                                          : tank->GetTransform().Rotation();
    FramePoints points;
    points.AddTank(road, facing);
    points.AddRing(axis, kFramedPlatformRadius, 0.0f);
    points.AddRing(axis, L::kWallRings.back().outerRadius, L::kWallTop);
    float top =
        static_cast<float>(std::clamp(remainingTiers, 1, kFramedTiers)) * CreateTower::kTierStep +
        (remainingTiers <= kFramedTiers ? kCoreHeight : 0.0f);
    points.AddRing(axis, L::kTierOuterRadius, top);
    return Frame(points, ViewRotation(math::YawDegrees(facing), pitchDegrees), fieldOfView, aspect);
}

const Transform* StageCamera::StagePoint(int index) const
{
    if (!road || index < 0 || static_cast<std::size_t>(index) >= road->points.size())
        return nullptr;
    const GameObject* point = road->points[static_cast<std::size_t>(index)].Get();
    return point != nullptr ? &point->GetTransform() : nullptr;
}

void StageCamera::Start()
{
    Pose pose = NextPose();
    GetTransform().SetPosition(pose.position);
    GetTransform().SetRotation(pose.rotation);
    AimSun();
}

void StageCamera::LateUpdate()
{
    Pose pose = NextPose();
    float dt = Time::DeltaTime();
    float follow = followSeconds > 0.0f ? 1.0f - std::exp(-dt / followSeconds) : 1.0f;
    Transform& transform = GetTransform();
    transform.SetPosition(glm::mix(transform.Position(), pose.position, follow));
    transform.SetRotation(math::Slerp(transform.Rotation(), pose.rotation, follow));
    AimSun();
}

bool StageCamera::AtStage() const
{
    return tank && tank->moveState == MoveState::Standing && controller &&
           controller->Tower() != nullptr;
}

StageCamera::Pose StageCamera::NextPose()
{
    Pose pose = FramingPose();
    if (AtStage()) {
        glm::vec3 road = tank->GetTransform().Position();
        road.y = 0.0f;
        chaseOffset =
            glm::inverse(math::Yaw(math::YawDegrees(pose.rotation))) * (pose.position - road);
    }
    return pose;
}

void StageCamera::AimSun()
{
    if (!sun)
        return;
    float yaw = math::YawDegrees(GetTransform().Rotation()) + sunYawDegrees;
    sun->GetTransform().SetRotation(ViewRotation(yaw, sunPitchDegrees));
}

}  // namespace spinshot
