#include "game/art/TankSkins.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/GameModels.h"
#include "game/art/TankAnimations.h"
#include "game/scenes/SceneLayout.h"
#include "game/settings/ShopSettings.h"
#include "game/shooting/TankTurret.h"

#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <cassert>
#include <cmath>
#include <memory>
#include <utility>

namespace spinshot {

namespace {

using L = SceneLayout;

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 kSideways{1.0f, 0.0f, 0.0f};
constexpr glm::vec3 kAhead{0.0f, 0.0f, 1.0f};
// Wheels stand this far above the road, and the first and last this far inside a track's ends.
constexpr float kWheelLift = 0.015f;
constexpr float kWheelInset = 0.07f;
// Shots leave a gun a little ahead of its tip.
constexpr float kMuzzleAheadOfTip = 0.03f;

// A skin's meshes and where its parts go, in the model's frame: the road surface at height 0,
// +Z ahead. Parts are placed as TankAnimations expects them.
struct TankModel
{
    Mesh hull;
    Mesh hullDetail;  // in the detail colour; rides the hull
    Mesh tracks;
    Mesh wheel;
    std::vector<glm::vec3> wheelCentres;
    glm::vec3 turretAt{0.0f};
    Mesh turret;
    Mesh turretDetail;
    Mesh barrel;                       // from its back end along +Z
    std::vector<glm::vec3> barrelsAt;  // in the turret's frame
    glm::vec3 muzzleAt{0.0f};          // in the turret's frame
};

Mesh Combine(std::initializer_list<std::pair<Mesh, glm::vec3>> parts)
{
    Mesh mesh;
    for (const auto& [part, offset] : parts)
        mesh.Append(part, offset);
    return mesh;
}

Mesh Turned(const Mesh& mesh, float degrees, const glm::vec3& axis)
{
    return MeshFactory::Transformed(mesh,
                                    glm::rotate(glm::mat4(1.0f), glm::radians(degrees), axis));
}

// Both sides of the tank: the mesh and its mirror across the tank's middle.
Mesh Mirrored(const Mesh& side)
{
    Mesh both = side;
    both.Append(MeshFactory::Transformed(side, glm::scale(glm::mat4(1.0f), {-1.0f, 1.0f, 1.0f})));
    return both;
}

// A side profile (forward, up) extruded across the tank between two sideways offsets.
Mesh SideExtrusion(const std::vector<glm::vec2>& forwardUp, float minX, float maxX)
{
    // Extrude works in XY along Z; a quarter turn about +Y takes X to forward and Z to -X.
    return Turned(MeshFactory::Extrude(forwardUp, -maxX, -minX), -90.0f, kUp);
}

// A prism lying along +Z from 0 to `length` (a gun), or along +X centred on 0 (a wheel).
Mesh LyingPrism(int sides, float radius, float length, const glm::vec3& axis)
{
    Mesh upright = MeshFactory::Prism(sides, radius, 0.0f, length);
    if (axis.x == 0.0f)
        return Turned(upright, 90.0f, kSideways);
    return MeshFactory::Transformed(
        upright, glm::translate(glm::mat4(1.0f), {-0.5f * length, 0.0f, 0.0f}) *
                     glm::rotate(glm::mat4(1.0f), glm::radians(-90.0f), glm::vec3(0, 0, 1)));
}

struct TrackSize
{
    float halfLength;
    float height;
    float innerX;
    float outerX;
    int wheelsPerSide;
    float wheelRadius;
};

// Tracks with rounded ends on both sides, and road wheels on their outer faces.
void AddTracks(TankModel& model, const TrackSize& size)
{
    float l = size.halfLength;
    float h = size.height;
    std::vector<glm::vec2> profile{{-l, 0.4f * h}, {-l + 0.06f, 0.0f}, {l - 0.06f, 0.0f},
                                   {l, 0.4f * h},  {l - 0.02f, h},     {-l + 0.02f, h}};
    model.tracks = Mirrored(SideExtrusion(profile, size.innerX, size.outerX));
    constexpr float kWheelHalfWidth = 0.01f;
    model.wheel = LyingPrism(6, size.wheelRadius, 2.0f * kWheelHalfWidth, kSideways);
    float first = -l + kWheelInset + size.wheelRadius;
    float step =
        size.wheelsPerSide > 1 ? -2.0f * first / static_cast<float>(size.wheelsPerSide - 1) : 0.0f;
    for (float side : {1.0f, -1.0f})
        for (int i = 0; i < size.wheelsPerSide; ++i)
            model.wheelCentres.push_back(
                {side * (size.outerX + kWheelHalfWidth), size.wheelRadius + kWheelLift,
                 size.wheelsPerSide > 1 ? first + step * static_cast<float>(i) : 0.0f});
}

// The turret on the hull at `base` above the road, `back` along the road from the middle; its
// guns stand at the muzzle height, `start` ahead of the turret's axis, and are `length` long.
void PlaceTurret(TankModel& model, float base, float back, float start, float length)
{
    model.turretAt = {0.0f, base, back};
    float height = L::kMuzzleHeight - base;
    if (model.barrelsAt.empty())
        model.barrelsAt.push_back({0.0f, height, start});
    model.muzzleAt = {0.0f, height, start + length + kMuzzleAheadOfTip};
}

TankModel Classic()
{
    TankModel model;
    model.hull = GameModels::TankHull();
    model.tracks = GameModels::TankTracks();
    model.wheel = GameModels::TankWheel();
    model.wheelCentres.assign(GameModels::kTankWheelCentres.begin(),
                              GameModels::kTankWheelCentres.end());
    model.turretAt = {0.0f, L::kTurretBaseHeight, 0.0f};
    model.turret = GameModels::TankTurret();
    model.barrel = GameModels::TankBarrel();
    model.barrelsAt = {{0.0f, L::kBarrelHeightInTurret, L::kBarrelStartInTurret}};
    model.muzzleAt = {0.0f, L::kBarrelHeightInTurret, L::kMuzzleAheadInTurret};
    return model;
}

TankModel Scout()
{
    TankModel model;
    model.hull = SideExtrusion({{-0.32f, 0.07f},
                                {0.25f, 0.07f},
                                {0.35f, 0.12f},
                                {0.27f, 0.19f},
                                {-0.29f, 0.19f},
                                {-0.33f, 0.12f}},
                               -0.16f, 0.16f);
    model.hullDetail = Mirrored(MeshFactory::Box({0.08f, 0.14f, 0.27f}, {0.13f, 0.17f, 0.31f}));
    AddTracks(model, {0.34f, 0.11f, 0.15f, 0.24f, 3, 0.042f});
    model.turret = MeshFactory::Frustum(6, 0.12f, 0.085f, 0.0f, 0.13f);
    model.turretDetail =
        Combine({{MeshFactory::Prism(4, 0.007f, 0.1f, 0.34f), {-0.06f, 0.0f, -0.06f}}});
    model.barrel = Combine({{LyingPrism(8, 0.02f, 0.5f, kAhead), glm::vec3(0.0f)},
                            {LyingPrism(8, 0.03f, 0.05f, kAhead), {0.0f, 0.0f, 0.45f}}});
    PlaceTurret(model, 0.19f, -0.04f, 0.08f, 0.5f);
    return model;
}

TankModel Brute()
{
    TankModel model;
    model.hull = SideExtrusion({{-0.46f, 0.1f},
                                {0.36f, 0.1f},
                                {0.5f, 0.17f},
                                {0.4f, 0.24f},
                                {-0.44f, 0.24f},
                                {-0.48f, 0.16f}},
                               -0.26f, 0.26f);
    model.hullDetail = Combine(
        {{Mirrored(MeshFactory::Box({0.24f, 0.115f, -0.47f}, {0.42f, 0.165f, 0.47f})),
          glm::vec3(0.0f)},
         {MeshFactory::Box({-0.2f, 0.24f, -0.42f}, {-0.08f, 0.28f, -0.3f}), glm::vec3(0.0f)}});
    AddTracks(model, {0.5f, 0.15f, 0.24f, 0.4f, 4, 0.06f});
    model.turret = Combine(
        {{Turned(MeshFactory::Frustum(6, 0.21f, 0.17f, 0.0f, 0.15f), 30.0f, kUp), glm::vec3(0.0f)},
         {MeshFactory::Box({-0.09f, 0.0f, 0.14f}, {0.09f, 0.12f, 0.22f}), glm::vec3(0.0f)}});
    model.turretDetail =
        Combine({{MeshFactory::Prism(8, 0.06f, 0.15f, 0.2f), {0.08f, 0.0f, -0.06f}}});
    model.barrel = Combine(
        {{LyingPrism(8, 0.038f, 0.4f, kAhead), glm::vec3(0.0f)},
         {MeshFactory::Box({-0.06f, -0.045f, 0.38f}, {0.06f, 0.045f, 0.46f}), glm::vec3(0.0f)}});
    PlaceTurret(model, 0.24f, -0.08f, 0.2f, 0.46f);
    return model;
}

TankModel Twin()
{
    TankModel model;
    model.hull = SideExtrusion({{-0.4f, 0.08f},
                                {0.3f, 0.08f},
                                {0.42f, 0.14f},
                                {0.33f, 0.21f},
                                {-0.36f, 0.21f},
                                {-0.41f, 0.14f}},
                               -0.21f, 0.21f);
    AddTracks(model, {0.42f, 0.12f, 0.19f, 0.3f, 3, 0.05f});
    model.turret = MeshFactory::Transformed(MeshFactory::Frustum(8, 0.17f, 0.14f, 0.0f, 0.13f),
                                            glm::scale(glm::mat4(1.0f), {1.3f, 1.0f, 1.0f}));
    model.turretDetail =
        Mirrored(Combine({{MeshFactory::Prism(8, 0.045f, 0.13f, 0.16f), {0.08f, 0.0f, -0.05f}}}));
    model.barrel = Combine({{LyingPrism(8, 0.024f, 0.44f, kAhead), glm::vec3(0.0f)},
                            {LyingPrism(8, 0.032f, 0.05f, kAhead), {0.0f, 0.0f, 0.4f}}});
    float height = L::kMuzzleHeight - 0.21f;
    model.barrelsAt = {{0.055f, height, 0.12f}, {-0.055f, height, 0.12f}};
    PlaceTurret(model, 0.21f, -0.03f, 0.12f, 0.44f);
    return model;
}

TankModel Crawler()
{
    TankModel model;
    model.hull = SideExtrusion(
        {{-0.38f, 0.08f}, {0.3f, 0.08f}, {0.4f, 0.14f}, {0.3f, 0.21f}, {-0.36f, 0.21f}}, -0.2f,
        0.2f);
    model.hullDetail = Combine(
        {{Mirrored(MeshFactory::Box({0.19f, 0.17f, -0.47f}, {0.43f, 0.19f, 0.49f})),
          glm::vec3(0.0f)},
         {MeshFactory::Box({-0.12f, 0.15f, 0.33f}, {0.12f, 0.18f, 0.37f}), glm::vec3(0.0f)}});
    AddTracks(model, {0.44f, 0.17f, 0.2f, 0.42f, 4, 0.075f});
    model.turret = MeshFactory::Lathe({{0.0f, 0.0f},
                                       {0.16f, 0.0f},
                                       {0.16f, 0.05f},
                                       {0.13f, 0.12f},
                                       {0.07f, 0.16f},
                                       {0.0f, 0.17f}},
                                      0.0f, 360.0f, 10);
    model.turretDetail = MeshFactory::Prism(10, 0.17f, 0.0f, 0.03f);
    model.barrel = Combine({{LyingPrism(8, 0.03f, 0.38f, kAhead), glm::vec3(0.0f)},
                            {LyingPrism(8, 0.04f, 0.05f, kAhead), {0.0f, 0.0f, 0.33f}}});
    PlaceTurret(model, 0.21f, -0.02f, 0.12f, 0.38f);
    return model;
}

TankModel Tower()
{
    TankModel model;
    model.hull = SideExtrusion({{-0.38f, 0.08f},
                                {0.29f, 0.08f},
                                {0.4f, 0.13f},
                                {0.31f, 0.18f},
                                {-0.35f, 0.18f},
                                {-0.39f, 0.13f}},
                               -0.2f, 0.2f);
    AddTracks(model, {0.4f, 0.12f, 0.19f, 0.29f, 3, 0.05f});
    model.turret = Combine({{MeshFactory::Prism(8, 0.15f, 0.0f, 0.22f), glm::vec3(0.0f)},
                            {MeshFactory::Frustum(8, 0.15f, 0.1f, 0.22f, 0.34f), glm::vec3(0.0f)}});
    model.turretDetail = Combine(
        {{MeshFactory::Prism(8, 0.158f, 0.16f, 0.19f), glm::vec3(0.0f)},
         {MeshFactory::Box({-0.02f, 0.34f, -0.04f}, {0.02f, 0.44f, 0.0f}), glm::vec3(0.0f)},
         {MeshFactory::Box({-0.02f, 0.41f, 0.0f}, {0.02f, 0.44f, 0.05f}), glm::vec3(0.0f)}});
    model.barrel = LyingPrism(8, 0.026f, 0.42f, kAhead);
    PlaceTurret(model, 0.18f, -0.04f, 0.13f, 0.42f);
    return model;
}

TankModel Wedge()
{
    TankModel model;
    model.hull = SideExtrusion(
        {{-0.44f, 0.07f}, {0.48f, 0.07f}, {0.48f, 0.1f}, {0.02f, 0.22f}, {-0.44f, 0.22f}}, -0.22f,
        0.22f);
    model.hullDetail = Mirrored(MeshFactory::Box({0.15f, 0.22f, -0.44f}, {0.17f, 0.34f, -0.3f}));
    AddTracks(model, {0.46f, 0.1f, 0.2f, 0.31f, 4, 0.04f});
    model.turret = Turned(MeshFactory::Frustum(6, 0.14f, 0.1f, 0.0f, 0.1f), 30.0f, kUp);
    model.turretDetail = Combine({{MeshFactory::Sphere(6, 3, 0.03f), {0.07f, 0.1f, -0.03f}}});
    model.barrel = Combine({{LyingPrism(8, 0.022f, 0.62f, kAhead), glm::vec3(0.0f)},
                            {LyingPrism(6, 0.03f, 0.04f, kAhead), {0.0f, 0.0f, 0.58f}}});
    PlaceTurret(model, 0.22f, -0.14f, 0.1f, 0.62f);
    return model;
}

TankModel Rocket()
{
    TankModel model;
    model.hull = SideExtrusion(
        {{-0.4f, 0.08f}, {0.34f, 0.08f}, {0.42f, 0.12f}, {0.38f, 0.2f}, {-0.4f, 0.2f}}, -0.21f,
        0.21f);
    AddTracks(model, {0.42f, 0.12f, 0.19f, 0.3f, 3, 0.05f});
    model.turret = MeshFactory::Box({-0.15f, 0.0f, -0.15f}, {0.15f, 0.17f, 0.15f});
    Mesh tube = Turned(MeshFactory::Cone(6, 0.035f, 0.0f, 0.07f), 90.0f, kSideways);
    Mesh pod =
        Combine({{MeshFactory::Box({0.16f, 0.03f, -0.13f}, {0.27f, 0.16f, 0.16f}), glm::vec3(0.0f)},
                 {tube, {0.215f, 0.065f, 0.16f}},
                 {tube, {0.215f, 0.125f, 0.16f}}});
    model.turretDetail = Mirrored(pod);
    model.barrel = Combine({{LyingPrism(8, 0.034f, 0.32f, kAhead), glm::vec3(0.0f)},
                            {LyingPrism(8, 0.045f, 0.05f, kAhead), {0.0f, 0.0f, 0.31f}}});
    PlaceTurret(model, 0.2f, -0.08f, 0.15f, 0.36f);
    return model;
}

TankModel Royal()
{
    TankModel model;
    model.hull = SideExtrusion({{-0.4f, 0.09f},
                                {0.31f, 0.09f},
                                {0.43f, 0.16f},
                                {0.34f, 0.22f},
                                {-0.37f, 0.22f},
                                {-0.42f, 0.16f}},
                               -0.22f, 0.22f);
    AddTracks(model, {0.43f, 0.13f, 0.2f, 0.32f, 3, 0.055f});
    model.turret = Combine({{MeshFactory::Frustum(10, 0.18f, 0.15f, 0.0f, 0.14f), glm::vec3(0.0f)},
                            {MeshFactory::Sphere(10, 4, 0.09f), {0.0f, 0.14f, 0.0f}}});
    Mesh spike = MeshFactory::Cone(4, 0.025f, 0.13f, 0.21f);
    constexpr int kSpikes = 8;
    for (int k = 0; k < kSpikes; ++k) {
        float angle = glm::two_pi<float>() * static_cast<float>(k) / kSpikes;
        model.turretDetail.Append(spike,
                                  {0.145f * std::sin(angle), 0.0f, 0.145f * std::cos(angle)});
    }
    model.barrel = Combine({{LyingPrism(10, 0.025f, 0.5f, kAhead), glm::vec3(0.0f)},
                            {LyingPrism(10, 0.033f, 0.03f, kAhead), {0.0f, 0.0f, 0.15f}},
                            {LyingPrism(10, 0.033f, 0.03f, kAhead), {0.0f, 0.0f, 0.32f}},
                            {LyingPrism(10, 0.038f, 0.05f, kAhead), {0.0f, 0.0f, 0.46f}}});
    PlaceTurret(model, 0.22f, -0.02f, 0.12f, 0.51f);
    return model;
}

TankModel ModelOf(TankShape shape)
{
    switch (shape) {
    case TankShape::Classic:
        return Classic();
    case TankShape::Scout:
        return Scout();
    case TankShape::Brute:
        return Brute();
    case TankShape::Twin:
        return Twin();
    case TankShape::Crawler:
        return Crawler();
    case TankShape::Tower:
        return Tower();
    case TankShape::Wedge:
        return Wedge();
    case TankShape::Rocket:
        return Rocket();
    case TankShape::Royal:
        return Royal();
    }
    return Classic();
}

MeshRef Share(Mesh mesh, std::string_view part, std::string_view shape)
{
    if (mesh.vertices.empty())
        return nullptr;
    mesh.name = std::string(part) + "." + std::string(shape);
    return std::make_shared<const Mesh>(std::move(mesh));
}

// What every copy of one skin shares: meshes and materials, made once by Register.
struct SkinAssets
{
    std::string name;
    MeshRef hull;
    MeshRef hullDetail;  // null when the silhouette has none
    MeshRef tracks;
    MeshRef wheel;
    std::vector<glm::vec3> wheelCentres;
    glm::vec3 turretAt{0.0f};
    MeshRef turret;
    MeshRef turretDetail;
    MeshRef barrel;
    std::vector<glm::vec3> barrelsAt;
    glm::vec3 muzzleAt{0.0f};
    MaterialRef hullMaterial;
    MaterialRef trackMaterial;
    MaterialRef detailMaterial;
};

std::shared_ptr<const SkinAssets> MakeAssets(int skin, const TankSkinLook& look)
{
    std::string_view shape = kTankShapeNames[static_cast<std::size_t>(look.shape)];
    TankModel model = ModelOf(look.shape);
    auto assets = std::make_shared<SkinAssets>();
    assets->name = TankSkins::TemplateName(skin);
    assets->hull = Share(std::move(model.hull), "TankHull", shape);
    assets->hullDetail = Share(std::move(model.hullDetail), "TankHullDetail", shape);
    assets->tracks = Share(std::move(model.tracks), "TankTracks", shape);
    assets->wheel = Share(std::move(model.wheel), "TankWheel", shape);
    assets->wheelCentres = std::move(model.wheelCentres);
    assets->turretAt = model.turretAt;
    assets->turret = Share(std::move(model.turret), "TankTurret", shape);
    assets->turretDetail = Share(std::move(model.turretDetail), "TankTurretDetail", shape);
    assets->barrel = Share(std::move(model.barrel), "TankBarrel", shape);
    assets->barrelsAt = std::move(model.barrelsAt);
    assets->muzzleAt = model.muzzleAt;
    assets->hullMaterial = MakeMaterial(assets->name + "Hull", look.hullColor);
    assets->trackMaterial = MakeMaterial(assets->name + "Tracks", look.trackColor);
    assets->detailMaterial = MakeMaterial(assets->name + "Detail", look.detailColor);
    return assets;
}

GameObject& Part(GameObject& parent, const char* name, const glm::vec3& at, const MeshRef& mesh,
                 const MaterialRef& material)
{
    GameObject& part = GameObject::Create(name, &parent.GetTransform());
    part.GetTransform().SetLocalPosition(at);
    if (mesh != nullptr) {
        part.AddComponent<MeshFilter>().mesh = mesh;
        part.AddComponent<MeshRenderer>().material = material;
    }
    return part;
}

GameObject& BuildSkin(World& world, const SkinAssets& assets)
{
    using T = TankSkins;
    GameObject& root = world.CreateObject(assets.name);
    Animator& animator = root.AddComponent<Animator>();
    animator.AddBool("isRun");
    animator.AddTrigger("attack");

    GameObject& hull = Part(root, T::kHullName, {}, assets.hull, assets.hullMaterial);
    if (assets.hullDetail != nullptr)
        Part(hull, "Detail", {}, assets.hullDetail, assets.detailMaterial);
    Part(root, T::kTracksName, {}, assets.tracks, assets.trackMaterial);
    GameObject& turret =
        Part(root, T::kTurretName, assets.turretAt, assets.turret, assets.hullMaterial);
    if (assets.turretDetail != nullptr)
        Part(turret, "Detail", {}, assets.turretDetail, assets.detailMaterial);
    for (std::size_t i = 0; i < assets.barrelsAt.size(); ++i) {
        std::string name = i == 0 ? "Barrel" : "Barrel" + std::to_string(i + 1);
        Part(turret, name.c_str(), assets.barrelsAt[i], assets.barrel, assets.hullMaterial);
    }
    GameObject& muzzle = Part(turret, T::kMuzzleName, assets.muzzleAt, nullptr, nullptr);

    TankTurret& aim = root.AddComponent<TankTurret>();
    aim.muzzle = Handle<GameObject>(muzzle);
    aim.animation = Handle<Animator>(animator);
    TankAnimations::Add(root, assets.wheelCentres, assets.wheel);
    return root;
}

}  // namespace

std::string TankSkins::TemplateName(int skin)
{
    return kTemplatePrefix + std::to_string(skin);
}

void TankSkins::Register(World& world, const ShopSettings& shop)
{
    for (std::size_t i = 0; i < shop.models.size(); ++i) {
        std::shared_ptr<const SkinAssets> assets = MakeAssets(static_cast<int>(i), shop.models[i]);
        world.RegisterTemplate(assets->name,
                               [assets](World& w) -> GameObject& { return BuildSkin(w, *assets); });
    }
}

std::vector<Template> TankSkins::Templates(const World& world, int count)
{
    std::vector<Template> templates;
    for (int i = 0; i < count; ++i) {
        assert(world.HasTemplate(TemplateName(i)) && "TankSkins::Register makes the templates");
        templates.push_back(world.GetTemplate(TemplateName(i)));
    }
    return templates;
}

}  // namespace spinshot
