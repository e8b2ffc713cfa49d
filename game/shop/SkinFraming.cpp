#include "game/shop/SkinFraming.h"

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

namespace spinshot {

namespace {

// The cylinder's rims as polygons of this many sides, drawn round the circle so that the circle
// stays inside them.
constexpr int kRimSides = 12;
constexpr int kScaleSteps = 6;
constexpr float kBackStep = 1.01f;
constexpr float kHeightProbe = 0.05f;       // world units
constexpr float kFarthestDistance = 15.0f;  // inside the shop cameras' far clip

struct Extent
{
    glm::vec2 min{std::numeric_limits<float>::max()};
    glm::vec2 max{std::numeric_limits<float>::lowest()};
    bool ahead = true;  // every point in front of the near clip
};

}  // namespace

SkinFraming::Bounds SkinFraming::TurningBounds(const GameObject& object, const glm::vec3& centre)
{
    std::vector<MeshFilter*> filters;
    object.GetComponentsInChildren<MeshFilter>(filters, true);
    std::vector<glm::vec3> points;
    float low = std::numeric_limits<float>::max();
    float high = std::numeric_limits<float>::lowest();
    // The corners of each mesh's own box: a little more than the mesh, and far fewer points.
    for (const MeshFilter* filter : filters) {
        if (!filter->mesh || filter->mesh->vertices.empty())
            continue;
        const Transform& transform = filter->GetTransform();
        glm::vec3 least = filter->mesh->BoundsMin();
        glm::vec3 most = filter->mesh->BoundsMax();
        for (int corner = 0; corner < 8; ++corner) {
            glm::vec3 local{(corner & 1) != 0 ? most.x : least.x,
                            (corner & 2) != 0 ? most.y : least.y,
                            (corner & 4) != 0 ? most.z : least.z};
            glm::vec3 at = transform.TransformPoint(local) - centre;
            points.push_back(at);
            low = std::min(low, at.y);
            high = std::max(high, at.y);
        }
    }
    Bounds bounds;
    if (points.empty())
        return bounds;
    float step = std::max(high - low, 1e-4f) / kBands;
    std::array<Band, kBands> bands;
    std::array<bool, kBands> used{};
    for (int i = 0; i < kBands; ++i)
        bands[static_cast<std::size_t>(i)] = {0.0f, low + step * static_cast<float>(i),
                                              low + step * static_cast<float>(i + 1)};
    for (const glm::vec3& at : points) {
        auto i = static_cast<std::size_t>(
            std::clamp(static_cast<int>((at.y - low) / step), 0, kBands - 1));
        bands[i].radius = std::max(bands[i].radius, std::hypot(at.x, at.z));
        used[i] = true;
    }
    for (std::size_t i = 0; i < bands.size(); ++i)
        if (used[i])
            bounds.bands.push_back(bands[i]);
    return bounds;
}

SkinFraming::Bounds SkinFraming::With(Bounds bounds, const Band& band)
{
    bounds.bands.push_back(band);
    return bounds;
}

SkinFraming::View SkinFraming::Fit(Camera& camera, const glm::vec3& centre, const Bounds& bounds,
                                   const glm::vec3& fromDirection, const Region& region)
{
    glm::vec3 back = glm::normalize(fromDirection);
    // The same skins are framed again at every load of the game scene: a framing found once
    // is kept for the run. It depends on nothing but these.
    std::vector<float> key{back.x,          back.y,        back.z,
                           region.min.x,    region.min.y,  region.max.x,
                           region.max.y,    camera.aspect, camera.fieldOfViewDegrees,
                           camera.nearClip, camera.farClip};
    for (const Band& band : bounds.bands)
        key.insert(key.end(), {band.radius, band.bottom, band.top});
    static std::map<std::vector<float>, View> found;
    auto known = found.find(key);
    View view = known != found.end() ? known->second : Frame(camera, centre, bounds, back, region);
    if (known == found.end())
        found.emplace(std::move(key), view);
    camera.GetTransform().SetPosition(centre + view.offset);
    camera.GetTransform().SetRotation(math::LookRotation(-back));
    return view;
}

SkinFraming::View SkinFraming::Frame(Camera& camera, const glm::vec3& centre, const Bounds& bounds,
                                     const glm::vec3& back, const Region& region)
{
    // Each band's rims at its two heights: the band's cylinder is the hull of its rims.
    std::vector<glm::vec3> points;
    float widest = 0.0f;
    float bottom = std::numeric_limits<float>::max();
    float top = std::numeric_limits<float>::lowest();
    for (const Band& band : bounds.bands) {
        float rim = band.radius / std::cos(glm::pi<float>() / kRimSides);
        widest = std::max(widest, rim);
        bottom = std::min(bottom, band.bottom);
        top = std::max(top, band.top);
        for (int k = 0; k < kRimSides; ++k) {
            float angle = glm::two_pi<float>() * static_cast<float>(k) / kRimSides;
            glm::vec3 round =
                centre + glm::vec3(rim * std::cos(angle), 0.0f, rim * std::sin(angle));
            points.push_back(round + glm::vec3(0.0f, band.bottom, 0.0f));
            points.push_back(round + glm::vec3(0.0f, band.top, 0.0f));
        }
    }
    if (points.empty())
        return {};

    Transform& transform = camera.GetTransform();
    auto place = [&](float distance, float height) {
        transform.SetPosition(centre + glm::vec3(0.0f, height, 0.0f) + distance * back);
        transform.SetRotation(math::LookRotation(-back));
    };
    // As Camera::WorldToViewportPoint sees the points, with its matrices made once.
    auto extent = [&] {
        glm::mat4 toClip = camera.ProjectionMatrix() * camera.ViewMatrix();
        Extent seen;
        for (const glm::vec3& point : points) {
            glm::vec4 clip = toClip * glm::vec4(point, 1.0f);
            // In front of the camera, w is the distance ahead.
            seen.ahead = seen.ahead && clip.w > camera.nearClip;
            glm::vec2 at = 0.5f * glm::vec2(clip) / std::max(clip.w, 1e-6f) + 0.5f;
            seen.min = glm::min(seen.min, at);
            seen.max = glm::max(seen.max, at);
        }
        return seen;
    };
    // Raising the camera with the point it looks at moves the picture down, near enough
    // evenly: a Newton step at each look brings the bounds' middle to the region's, and the
    // height settles as the distance does.
    float middle = 0.5f * (region.min.y + region.max.y);
    float height = 0.5f * (bottom + top);
    auto middleOf = [](const Extent& seen) { return 0.5f * (seen.min.y + seen.max.y); };
    auto look = [&](float distance) {
        place(distance, height + kHeightProbe);
        float probed = middleOf(extent());
        place(distance, height);
        Extent seen = extent();
        float slope = (probed - middleOf(seen)) / kHeightProbe;
        if (std::abs(slope) > 1e-6f) {
            height -= (middleOf(seen) - middle) / slope;
            place(distance, height);
            seen = extent();
        }
        return seen;
    };
    auto inside = [&](const Extent& seen) {
        return seen.ahead && seen.min.x >= region.min.x && seen.max.x <= region.max.x &&
               seen.min.y >= region.min.y && seen.max.y <= region.max.y;
    };

    // The picture shrinks about as the distance grows: each step scales the distance by how
    // much too large, or small, the bounds show; then small steps back make sure they fit.
    float near = widest + camera.nearClip;
    float distance = std::clamp(3.0f * (widest + top - bottom), near, kFarthestDistance);
    glm::vec2 room = region.max - region.min;
    for (int step = 0; step < kScaleSteps; ++step) {
        Extent seen = look(distance);
        glm::vec2 size = seen.max - seen.min;
        float scale = seen.ahead ? std::max(size.x / room.x, size.y / room.y) : 2.0f;
        distance = std::clamp(distance * scale, near, kFarthestDistance);
    }
    for (Extent seen = look(distance); !inside(seen) && distance < kFarthestDistance;
         seen = look(distance))
        distance = std::min(distance * kBackStep, kFarthestDistance);
    place(distance, height);
    return {distance * back + glm::vec3(0.0f, height, 0.0f), height};
}

}  // namespace spinshot
