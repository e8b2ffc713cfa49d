#include "game/gameflow/StageCamera.h"

#include "engine/ads/BannerCover.h"
#include "engine/ads/MobileAds.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "game/gameflow/Complexity.h"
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

// Above the last tier: the tallest core (the spire) stands 1.05 units high.
constexpr float kCoreHeight = 1.1f;
constexpr int kRingPoints = 12;
// The platform around the walls kept in view; the island's rim may run out at the sides.
constexpr float kFramedPlatformRadius = 2.4f;
// The tank's model around its object: half width, half length and height above the road.
constexpr float kTankHalfWidth = 0.45f;
constexpr float kTankHalfLength = 0.6f;
constexpr float kTankTop = 0.9f;
// Until the schedule says otherwise, a stage ahead is framed for a tower of this many tiers.
constexpr int kApproachTiers = 2;
// The nearest a framed point may come to the camera, world units; and the nearest the tank may
// come while the camera moves on to keep it in the picture.
constexpr float kNearestPoint = 4.0f;
constexpr float kNearestTankPoint = 1.0f;
// The least part of the picture's height, in -1..1 units, kept for the framed points however
// much the margins, the HUD band and the banners take.
constexpr float kLeastFrameHeight = 0.5f;

// The points to keep in the picture; fixed storage, so framing allocates nothing.
struct FramePoints
{
    static constexpr std::size_t kCapacity = 2 * 8 + 3 * kRingPoints;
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
    // The offset of those that fit at `distance` nearest to none at all.
    float NearestOffset(const FramePoints& points, const glm::vec3& anchor,
                        const glm::vec3& forward, float distance) const
    {
        auto [most, least] = Bounds(points, anchor, forward, distance);
        return std::min(std::max(0.0f, most), least);
    }
};

struct Lens
{
    glm::vec3 forward;
    Axis horizontal;
    Axis vertical;
};

Lens LensOf(const glm::quat& rotation, float fieldOfViewDegrees, float aspect,
            const StageCamera::Frame& frame)
{
    float tanVertical = std::tan(glm::radians(0.5f * fieldOfViewDegrees));
    return {rotation * math::kForward,
            {rotation * math::kRight, tanVertical * aspect, frame.left, frame.right},
            {rotation * math::kUp, tanVertical, frame.bottom, frame.top}};
}

float NearestAhead(const FramePoints& points, const glm::vec3& from, const glm::vec3& forward)
{
    float nearest = std::numeric_limits<float>::max();
    for (std::size_t k = 0; k < points.count; ++k)
        nearest = std::min(nearest, glm::dot(points.items[k] - from, forward));
    return nearest;
}

// The pose at `rotation` that shows every point inside `frame`, from as near as that allows.
StageCamera::Pose FrameAll(const FramePoints& points, const glm::quat& rotation,
                           float fieldOfViewDegrees, float aspect, const StageCamera::Frame& frame)
{
    Lens lens = LensOf(rotation, fieldOfViewDegrees, aspect, frame);
    glm::vec3 anchor = points.items[0];
    float distance = std::max({lens.horizontal.Distance(points, anchor, lens.forward),
                               lens.vertical.Distance(points, anchor, lens.forward),
                               kNearestPoint - NearestAhead(points, anchor, lens.forward)});
    return {anchor +
                lens.horizontal.Offset(points, anchor, lens.forward, distance) *
                    lens.horizontal.axis +
                lens.vertical.Offset(points, anchor, lens.forward, distance) * lens.vertical.axis -
                distance * lens.forward,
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

void StageCamera::AddToScene(World& world, const StageCameraSettings& settings, Canvas* hud)
{
    GameObject& view = world.CreateObject("Main Camera");
    Camera& camera = view.AddComponent<Camera>();
    camera.fieldOfViewDegrees = settings.fieldOfViewDegrees;
    // The renderer sets the aspect from the first frame it draws; the screen's already frames
    // that first frame for it.
    glm::vec2 screen = Canvas::ScreenSizeOf(world);
    if (screen.x > 0.0f && screen.y > 0.0f)
        camera.aspect = screen.x / screen.y;
    StageCamera& stage = view.AddComponent<StageCamera>();
    stage.settings = settings;
    stage.tank = Handle<MovePlayer>(world.FindObjectOfType<MovePlayer>());
    stage.controller = Handle<GameController>(world.FindObjectOfType<GameController>());
    stage.road = Handle<LevelGenerator>(world.FindObjectOfType<LevelGenerator>());
    stage.schedule = Handle<Complexity>(world.FindObjectOfType<Complexity>());
    stage.hud = Handle<Canvas>(hud);
    stage.sun = Handle<Light>(world.CreateObject("Sun").AddComponent<Light>());
}

StageCamera::Frame StageCamera::SafeFrame() const
{
    BannerCover banners;
    if (const MobileAds* ads = GetWorld().Service<MobileAds>())
        banners = ads->CoveredByBanners();
    float hudShare = 0.0f;
    if (hud) {
        glm::vec2 screen = hud->ScreenSize();
        if (screen.y > 0.0f)
            hudShare = settings.hudBandUnits * hud->ScaleFactor() / screen.y;
    }
    Frame frame;
    frame.left = -1.0f + 2.0f * settings.sideMargin;
    frame.right = -frame.left;
    frame.bottom = -1.0f + 2.0f * (banners.bottom + settings.bottomMargin);
    frame.top = 1.0f - 2.0f * (banners.top + hudShare);
    // A screen too short for all of that still frames the stage, across its middle.
    if (frame.top - frame.bottom < kLeastFrameHeight) {
        float middle =
            std::clamp(0.5f * (frame.top + frame.bottom), -1.0f + 0.5f * kLeastFrameHeight,
                       1.0f - 0.5f * kLeastFrameHeight);
        frame.bottom = middle - 0.5f * kLeastFrameHeight;
        frame.top = middle + 0.5f * kLeastFrameHeight;
    }
    return frame;
}

StageCamera::Pose StageCamera::FramingPose() const
{
    if (!tank)
        return {GetTransform().Position(), GetTransform().Rotation()};
    glm::vec3 at = Flat(tank->GetTransform().Position());
    if (AtStage())
        return StageFraming(at, Flat(controller->Tower()->GetTransform().Position()),
                            controller->RemainingTiers(), false);

    Pose chase = ChasePose();
    if (tank->moveState != MoveState::Driving || settings.approachUnits <= 0.0f)
        return chase;
    // On the last stretch to a stage point, turn towards that stage's framing, so that the view
    // has nearly arrived when the tank has. The stretch may begin before the "Line" point.
    int next = tank->pointIndex % 2 == 0 ? tank->pointIndex : tank->pointIndex + 1;
    const Transform* stop = StagePoint(next);
    const Transform* piece = stop != nullptr ? stop->Parent() : nullptr;
    const Transform* tower = piece != nullptr ? piece->Find("Tower") : nullptr;
    if (tower == nullptr)
        return chase;
    glm::vec3 stopAt = Flat(stop->Position());
    float left = glm::length(stopAt - at);
    float arrived = 1.0f - std::clamp(left / settings.approachUnits, 0.0f, 1.0f);
    if (arrived <= 0.0f)
        return chase;
    arrived = arrived * arrived * (3.0f - 2.0f * arrived);
    Pose stage = StageFraming(stopAt, Flat(tower->Position()), NextStageTiers(), true);
    return {glm::mix(chase.position, stage.position, arrived),
            math::Slerp(chase.rotation, stage.rotation, arrived)};
}

StageCamera::Pose StageCamera::ChasePose() const
{
    const Transform& body = tank->GetTransform();
    float yaw = math::YawDegrees(body.Rotation());
    // Along the stretch from the stage left behind to the next one: the road bows on the way,
    // and a view that turned with every bend would swing the picture about.
    int next = tank->pointIndex % 2 == 0 ? tank->pointIndex : tank->pointIndex + 1;
    const Transform* from = StagePoint(next - 2);
    const Transform* to = StagePoint(next);
    if (from != nullptr && to != nullptr) {
        glm::vec3 along = Flat(to->Position() - from->Position());
        if (glm::dot(along, along) > 1e-6f)
            yaw = math::YawDegrees(math::LookRotation(along));
    }
    return {Flat(body.Position()) + math::Yaw(yaw) * chaseOffset,
            ViewRotation(yaw, settings.pitchDegrees)};
}

StageCamera::Pose StageCamera::StageFraming(const glm::vec3& stop, const glm::vec3& axis,
                                            int remainingTiers, bool driving) const
{
    const Transform& body = tank->GetTransform();
    glm::vec3 towards = axis - stop;
    glm::quat facing =
        glm::dot(towards, towards) > 1e-6f ? math::LookRotation(towards) : body.Rotation();
    FramePoints points;
    points.AddTank(stop, facing);
    if (driving)
        points.AddTank(Flat(body.Position()), body.Rotation());
    points.AddRing(axis, kFramedPlatformRadius, 0.0f);
    points.AddRing(axis, L::kWallRings.back().outerRadius, L::kWallTop);
    int framedTiers = std::clamp(remainingTiers, 1, std::max(1, settings.maxFramedTiers));
    float top = static_cast<float>(framedTiers) * CreateTower::kTierStep +
                (remainingTiers <= framedTiers ? kCoreHeight : 0.0f);
    points.AddRing(axis, L::kTierOuterRadius, top);
    return FrameAll(points, ViewRotation(math::YawDegrees(facing), settings.pitchDegrees),
                    FieldOfView(), Aspect(), SafeFrame());
}

glm::vec3 StageCamera::KeepTankInFrame(const Pose& pose) const
{
    if (!tank)
        return pose.position;
    const Transform& body = tank->GetTransform();
    FramePoints points;
    points.AddTank(Flat(body.Position()), body.Rotation());
    Lens lens = LensOf(pose.rotation, FieldOfView(), Aspect(), SafeFrame());
    const glm::vec3& eye = pose.position;
    float back = std::max({0.0f, lens.horizontal.Distance(points, eye, lens.forward),
                           lens.vertical.Distance(points, eye, lens.forward),
                           kNearestTankPoint - NearestAhead(points, eye, lens.forward)});
    return eye +
           lens.horizontal.NearestOffset(points, eye, lens.forward, back) * lens.horizontal.axis +
           lens.vertical.NearestOffset(points, eye, lens.forward, back) * lens.vertical.axis -
           back * lens.forward;
}

const Transform* StageCamera::StagePoint(int index) const
{
    if (!road || index < 0 || static_cast<std::size_t>(index) >= road->points.size())
        return nullptr;
    const GameObject* point = road->points[static_cast<std::size_t>(index)].Get();
    return point != nullptr ? &point->GetTransform() : nullptr;
}

int StageCamera::NextStageTiers() const
{
    if (!schedule || !controller)
        return kApproachTiers;
    return schedule->TierCount(controller->Level(), controller->currentStage);
}

void StageCamera::Start()
{
    placement = NextPose();
    placement.position = KeepTankInFrame(placement);
    Place();
}

void StageCamera::LateUpdate()
{
    Pose pose = NextPose();
    float dt = Time::DeltaTime();
    float follow =
        settings.followSeconds > 0.0f ? 1.0f - std::exp(-dt / settings.followSeconds) : 1.0f;
    placement.position = glm::mix(placement.position, pose.position, follow);
    placement.rotation = math::Slerp(placement.rotation, pose.rotation, follow);
    // Easing lags behind a turning view; the tank must never slip out of the picture meanwhile.
    placement.position = KeepTankInFrame(placement);
    Place();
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
        glm::vec3 road = Flat(tank->GetTransform().Position());
        chaseOffset =
            glm::inverse(math::Yaw(math::YawDegrees(pose.rotation))) * (pose.position - road);
    }
    return pose;
}

void StageCamera::Place()
{
    Transform& transform = GetTransform();
    transform.SetPosition(placement.position + placement.rotation * shakeOffset);
    transform.SetRotation(placement.rotation);
    AimSun();
}

void StageCamera::AimSun()
{
    if (!sun)
        return;
    float yaw = math::YawDegrees(GetTransform().Rotation()) + sunYawDegrees;
    sun->GetTransform().SetRotation(ViewRotation(yaw, sunPitchDegrees));
}

float StageCamera::FieldOfView() const
{
    const Camera* camera = GetGameObject().GetComponent<Camera>();
    return camera != nullptr ? camera->fieldOfViewDegrees : settings.fieldOfViewDegrees;
}

float StageCamera::Aspect() const
{
    const Camera* camera = GetGameObject().GetComponent<Camera>();
    return camera != nullptr ? camera->aspect : 9.0f / 16.0f;
}

}  // namespace spinshot
