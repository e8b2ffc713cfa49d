#include "bench/window/ProbeScene.h"

#include "bench/window/Spin.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <memory>
#include <string>

namespace spinshot {

namespace {

// The probe's numbers, as its source sets them.
constexpr float kPieceStart = 6.0f;
constexpr float kPieceStep = 10.0f;
constexpr float kRingRadius = 1.6f;
constexpr float kTierBase = 0.35f;
constexpr float kTierStep = 0.6f;
constexpr glm::vec3 kSegmentScale{0.55f, 0.5f, 0.35f};
constexpr float kCoreWidth = 2.2f;
constexpr float kWallRadius = 3.0f;
constexpr glm::vec3 kWallScale{2.0f, 1.5f, 0.3f};
constexpr glm::vec3 kEye{0.0f, 7.0f, -9.0f};
constexpr glm::vec3 kLookAt{0.0f, 3.0f, 20.0f};
constexpr float kFieldOfViewRadians = 1.0f;
constexpr glm::vec3 kLightDirection{-0.4f, -0.8f, -0.45f};
// The probe's shading: 0.25 of the colour everywhere, 0.75 more on faces turned to the light.
constexpr float kAmbient = 0.25f;
constexpr float kDiffuse = 0.75f;
constexpr Color kSky{0.45f, 0.7f, 0.95f, 1.0f};

GameObject& Box(World& world, const MeshRef& mesh, const MaterialRef& material, Transform& parent,
                const glm::vec3& position, float yaw, const glm::vec3& scale)
{
    GameObject& box = world.CreateObject("Box");
    Transform& transform = box.GetTransform();
    transform.SetParent(&parent, false);
    transform.SetLocalPosition(position);
    transform.SetLocalRotation(glm::angleAxis(yaw, math::kUp));
    transform.SetLocalScale(scale);
    box.AddComponent<MeshFilter>().mesh = mesh;
    MeshRenderer& renderer = box.AddComponent<MeshRenderer>();
    renderer.material = material;
    renderer.castShadows = false;  // the probe's light casts no shadows
    return box;
}

GameObject& Pivot(World& world, const glm::vec3& position, float radiansPerSecond)
{
    GameObject& pivot = world.CreateObject("Pivot");
    pivot.GetTransform().SetLocalPosition(position);
    pivot.AddComponent<Spin>().radiansPerSecond = radiansPerSecond;
    return pivot;
}

}  // namespace

void ProbeScene::Build(World& world)
{
    GameObject& eye = world.CreateObject("Camera");
    eye.GetTransform().SetPosition(kEye);
    eye.GetTransform().SetRotation(math::LookRotation(kLookAt - kEye));
    Camera& camera = eye.AddComponent<Camera>();
    camera.fieldOfViewDegrees = glm::degrees(kFieldOfViewRadians);
    camera.nearClip = 0.3f;
    camera.farClip = 200.0f;
    camera.backgroundColor = kSky;
    camera.solidBackground = true;

    GameObject& sun = world.CreateObject("Light");
    sun.GetTransform().SetRotation(math::LookRotation(glm::normalize(kLightDirection)));
    Light& light = sun.AddComponent<Light>();
    light.color = Color(1.0f);
    light.intensity = kDiffuse;
    light.ambientColor = Color(1.0f);
    light.ambientStrength = kAmbient;
    light.shadowStrength = 0.0f;

    auto mesh = std::make_shared<const Mesh>(MeshFactory::Box(glm::vec3(-0.5f), glm::vec3(0.5f)));
    MaterialRef bright = MakeMaterial("Bright", Color(0.9f, 0.3f, 0.35f, 1.0f));
    MaterialRef dark = MakeMaterial("Dark", Color(0.6f, 0.3f, 0.35f, 1.0f));
    MaterialRef core = MakeMaterial("Core", Color(0.8f, 0.8f, 0.8f, 1.0f));
    MaterialRef wall = MakeMaterial("Wall", Color(0.2f, 0.2f, 0.25f, 1.0f));

    const float step = glm::two_pi<float>() / kSegments;
    int box = 0;  // the probe's box index, which picks each tier's speed
    for (int p = 0; p < kPieces; ++p) {
        const float z = kPieceStart + static_cast<float>(p) * kPieceStep;
        for (int t = 0; t < kTiers; ++t) {
            const float speed = 0.3f + 0.15f * static_cast<float>((box / kSegments) % 7);
            GameObject& tier =
                Pivot(world, glm::vec3(0.0f, kTierBase + static_cast<float>(t) * kTierStep, z),
                      (t & 1) != 0 ? speed : -speed);
            for (int s = 0; s < kSegments; ++s, ++box) {
                const float yaw = static_cast<float>(s) * step;
                Box(world, mesh, (s & 1) != 0 ? bright : dark, tier.GetTransform(),
                    glm::vec3(std::sin(yaw), 0.0f, std::cos(yaw)) * kRingRadius, yaw,
                    kSegmentScale);
            }
        }
        GameObject& centre = world.CreateObject("Core");
        Box(world, mesh, core, centre.GetTransform(),
            glm::vec3(0.0f, static_cast<float>(kTiers) * kTierStep * 0.5f, z), 0.0f,
            glm::vec3(kCoreWidth, static_cast<float>(kTiers) * kTierStep, kCoreWidth));
        ++box;
    }
    for (int w = 0; w < kWalls; ++w) {
        GameObject& pivot = Pivot(world, glm::vec3(0.0f, 1.0f + static_cast<float>(w), kPieceStart),
                                  0.5f + 0.2f * static_cast<float>(w));
        Box(world, mesh, wall, pivot.GetTransform(), glm::vec3(0.0f, 0.0f, kWallRadius), 0.0f,
            kWallScale);
    }
}

}  // namespace spinshot
