#include "game/scenes/MenuBackdrop.h"

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "game/art/GameModels.h"
#include "game/scenes/SceneLayout.h"
#include "game/settings/MenuSettings.h"
#include "game/shop/RotateItemShop.h"
#include "game/tower/CreateTower.h"

#include <glm/glm.hpp>

#include <cmath>
#include <string>

namespace spinshot {

namespace {

using L = SceneLayout;

constexpr float kStep = CreateTower::kTierStep;
constexpr float kCoreHeight = 0.9f;
// From the island's rim under the tower to the top of its core.
constexpr float kShownBottom = -0.5f;
constexpr float kShownTop = MenuBackdrop::kTiers * kStep + kCoreHeight;
// The view looks down a little, from the side of the road the tank comes along.
constexpr float kPitchDegrees = 12.0f;
constexpr glm::vec2 kFromRoad{0.52f, -0.85f};
// Where the single wall ring stands: around the tier being painted.
constexpr int kWallRing = 1;
constexpr int kPaintedTier = 2;

MeshRef Share(Mesh mesh)
{
    return std::make_shared<const Mesh>(std::move(mesh));
}

GameObject& Look(GameObject& object, const MeshRef& mesh, const MaterialRef& material,
                 bool castShadows = true)
{
    object.AddComponent<MeshFilter>().mesh = mesh;
    MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
    renderer.material = material;
    renderer.castShadows = castShadows;
    return object;
}

GameObject& Child(GameObject& parent, std::string name, const glm::vec3& at, float yawDegrees)
{
    GameObject& child = GameObject::Create(std::move(name), &parent.GetTransform());
    child.GetTransform().SetLocalPosition(at);
    child.GetTransform().SetLocalRotation(math::Yaw(yawDegrees));
    return child;
}

// The lower tiers are done, the middle one half painted, the upper ones still to come.
const MaterialRef& SegmentMaterial(const MenuBackdrop::Assets& assets, int tier, int segment)
{
    if (tier < kPaintedTier || (tier == kPaintedTier && segment % 2 == 0))
        return assets.paintMaterial;
    return assets.unpaintedMaterial;
}

}  // namespace

std::shared_ptr<const MenuBackdrop::Assets> MenuBackdrop::MakeAssets(const MenuSettings& menu)
{
    auto assets = std::make_shared<Assets>();
    assets->island = Share(GameModels::RoadPiece());
    assets->segment = Share(GameModels::TierSegment(1.0f));
    assets->wallArc = Share(GameModels::WallArc(L::kWallRings[kWallRing]));
    assets->core = Share(GameModels::Core(CoreShape::Crown));
    assets->sky = Share(GameModels::SkyDome());
    assets->groundMaterial = MakeMaterial("MenuGround", menu.groundColor);
    assets->paintMaterial = MakeMaterial("MenuPaint", menu.paintColor);
    assets->unpaintedMaterial = MakeMaterial("MenuUnpainted", menu.towerColor);
    assets->coreMaterial = MakeMaterial("MenuCore", menu.coreColor);
    assets->wallMaterial = MakeMaterial("MenuWall", menu.wallColor);
    auto sky = std::make_shared<Material>("MenuSky", menu.skyTopColor, "Gradient");
    sky->SetColor("_Color2", menu.skyBottomColor);
    assets->skyMaterial = sky;
    return assets;
}

MenuBackdrop& MenuBackdrop::Build(World& world, const Assets& assets, const MenuSettings& menu)
{
    GameObject& island = world.CreateObject("Island");
    Look(island, assets.island, assets.groundMaterial);

    GameObject& tower = world.CreateObject("Tower");
    tower.GetTransform().SetPosition(L::kTowerAt);
    tower.AddComponent<RotateItemShop>().speed = menu.towerTurnSpeed;
    for (int t = 0; t < kTiers; ++t) {
        GameObject& tier = Child(tower, "Tier" + std::to_string(t),
                                 {0.0f, (static_cast<float>(t) + 0.5f) * kStep, 0.0f}, 0.0f);
        for (int k = 0; k < L::kSegmentsPerTier; ++k)
            Look(Child(tier, "Segment" + std::to_string(k), {},
                       L::kSegmentDegrees * static_cast<float>(k)),
                 assets.segment, SegmentMaterial(assets, t, k));
    }
    Look(Child(tower, "Core", {0.0f, kTiers * kStep, 0.0f}, 0.0f), assets.core,
         assets.coreMaterial);

    // The wall turns the other way round the tower, at the height of the tier being painted.
    GameObject& wall = world.CreateObject("Wall");
    wall.GetTransform().SetPosition(L::kTowerAt + glm::vec3(0.0f, kPaintedTier * kStep, 0.0f));
    wall.AddComponent<RotateItemShop>().speed = -menu.towerTurnSpeed;
    const SceneLayout::WallRing& ring = L::kWallRings[kWallRing];
    for (int j = 0; j < ring.arcCount; ++j)
        Look(Child(wall, "Arc" + std::to_string(j), {},
                   ring.firstArcDegrees +
                       360.0f * static_cast<float>(j) / static_cast<float>(ring.arcCount)),
             assets.wallArc, assets.wallMaterial);

    GameObject& sky = world.CreateObject("Sky");
    sky.GetTransform().SetPosition(L::kTowerAt);
    Look(sky, assets.sky, assets.skyMaterial, false);

    GameObject& sun = world.CreateObject("Sun");
    sun.AddComponent<Light>();
    sun.GetTransform().SetRotation(
        math::LookRotation(glm::normalize(glm::vec3(-0.55f, -0.7f, 0.45f))));

    GameObject& camera = world.CreateObject("Main Camera");
    Camera& view = camera.AddComponent<Camera>();
    view.fieldOfViewDegrees = kFieldOfViewDegrees;
    view.backgroundColor = menu.skyBottomColor;
    MenuBackdrop& backdrop = camera.AddComponent<MenuBackdrop>();
    backdrop.view = Handle<Camera>(view);
    backdrop.towerCentre = L::kTowerAt + glm::vec3(0.0f, 0.5f * (kShownBottom + kShownTop), 0.0f);
    backdrop.towerHeight = kShownTop - kShownBottom;
    return backdrop;
}

MenuBackdrop::Framing MenuBackdrop::FramingFor(float aspect)
{
    if (aspect < 1.0f)
        return {{0.5f, 0.65f}, 0.21f};
    return {{0.19f, 0.47f}, 0.42f};
}

void MenuBackdrop::LateUpdate()
{
    Camera* camera = view.Get();
    if (camera == nullptr)
        return;
    glm::vec2 screen = Canvas::ScreenSizeOf(GetWorld());
    float aspect = screen.y > 0.0f ? screen.x / screen.y : 1.0f;
    Framing framing = FramingFor(aspect);
    float halfTan = std::tan(glm::radians(0.5f * camera->fieldOfViewDegrees));
    float distance = towerHeight / (2.0f * framing.heightShare * halfTan);

    float pitch = glm::radians(kPitchDegrees);
    glm::vec2 flat = glm::normalize(kFromRoad);
    glm::vec3 forward{-flat.x * std::cos(pitch), -std::sin(pitch), -flat.y * std::cos(pitch)};
    glm::quat rotation = math::LookRotation(forward);
    glm::vec3 right = rotation * math::kRight;
    glm::vec3 up = rotation * math::kUp;
    // Shifted so that the tower's middle shows at the framing's point of the picture.
    glm::vec2 offset = 2.0f * framing.viewportPoint - 1.0f;
    glm::vec3 position = towerCentre - forward * distance -
                         right * (offset.x * distance * halfTan * aspect) -
                         up * (offset.y * distance * halfTan);
    camera->GetTransform().SetPosition(position);
    camera->GetTransform().SetRotation(rotation);
}

}  // namespace spinshot
