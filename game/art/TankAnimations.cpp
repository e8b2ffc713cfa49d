#include "game/art/TankAnimations.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/GameModels.h"

#include <cassert>
#include <memory>
#include <string>
#include <string_view>

namespace spinshot {

namespace {

constexpr const char* kWheelPrefix = "Wheel";

Transform& Part(GameObject& tank, std::string_view name)
{
    Transform* part = tank.GetTransform().Find(name);
    assert(part != nullptr && "the tank model lacks a part its clips move");
    return *part;
}

constexpr std::string_view kBarrelPrefix = "Barrel";

void AddWheels(Transform& tracks, std::span<const glm::vec3> centres, const MeshRef& wheelMesh)
{
    const MeshRenderer* look = tracks.GetGameObject().GetComponent<MeshRenderer>();
    for (std::size_t i = 0; i < centres.size(); ++i) {
        GameObject& wheel = GameObject::Create(kWheelPrefix + std::to_string(i), &tracks);
        wheel.GetTransform().SetLocalPosition(centres[i]);
        wheel.AddComponent<MeshFilter>().mesh = wheelMesh;
        MeshRenderer& renderer = wheel.AddComponent<MeshRenderer>();
        renderer.material = look != nullptr ? look->material : nullptr;
    }
}

ClipRef RunClip(float hullRestY, std::size_t wheels)
{
    AnimationClip run("Run", TankAnimations::kRunLoopSeconds, true);
    float turn = TankAnimations::kWheelDegreesPerSecond;
    Curve spin(
        {{0.0f, 0.0f, turn, turn},
         {TankAnimations::kRunLoopSeconds, turn * TankAnimations::kRunLoopSeconds, turn, turn}});
    for (std::size_t i = 0; i < wheels; ++i)
        run.Animate("Tracks/" + std::string(kWheelPrefix) + std::to_string(i),
                    AnimatedProperty::RotationX, spin);
    // Keys without slopes ease in and out of every one.
    float quarter = 0.25f * TankAnimations::kRunLoopSeconds;
    float up = hullRestY + TankAnimations::kBobHeight;
    run.Animate("Hull", AnimatedProperty::PositionY,
                Curve({{0.0f, hullRestY},
                       {quarter, up},
                       {2.0f * quarter, hullRestY},
                       {3.0f * quarter, up},
                       {4.0f * quarter, hullRestY}}));
    return std::make_shared<const AnimationClip>(std::move(run));
}

// Every gun of the turret kicks back from where it rests.
ClipRef RecoilClip(const Transform& turret)
{
    AnimationClip recoil("Recoil", TankAnimations::kRecoilSeconds);
    float peak = TankAnimations::kRecoilPeakSeconds;
    float end = TankAnimations::kRecoilSeconds;
    for (int i = 0; i < turret.ChildCount(); ++i) {
        const Transform& gun = turret.Child(i);
        const std::string& name = gun.GetGameObject().name;
        if (!name.starts_with(kBarrelPrefix))
            continue;
        float rest = gun.LocalPosition().z;
        recoil.Animate(
            "Turret/" + name, AnimatedProperty::PositionZ,
            Curve({{0.0f, rest}, {peak, rest - TankAnimations::kRecoilDistance}, {end, rest}}));
    }
    recoil.Animate("Hull", AnimatedProperty::RotationX,
                   Curve({{0.0f, 0.0f}, {peak, TankAnimations::kRecoilRockDegrees}, {end, 0.0f}}));
    return std::make_shared<const AnimationClip>(std::move(recoil));
}

}  // namespace

void TankAnimations::Add(GameObject& tank)
{
    static const MeshRef wheelMesh = std::make_shared<const Mesh>(GameModels::TankWheel());
    Add(tank, GameModels::kTankWheelCentres, wheelMesh);
}

void TankAnimations::Add(GameObject& tank, std::span<const glm::vec3> wheelCentres,
                         const MeshRef& wheelMesh)
{
    Animator* animator = tank.GetComponent<Animator>();
    assert(animator != nullptr && "the tank's Animator comes first");
    if (animator == nullptr)
        return;
    Transform& tracks = Part(tank, "Tracks");
    Transform& hull = Part(tank, "Hull");
    Transform& turret = Part(tank, "Turret");
    assert(turret.Find("Barrel") != nullptr && "the tank's turret lacks its barrel");
    AddWheels(tracks, wheelCentres, wheelMesh);

    animator->AddState("Idle", nullptr);
    animator->AddState("Run", RunClip(hull.LocalPosition().y, wheelCentres.size()));
    animator->AddTransition({.from = "Idle", .to = "Run", .conditions = {{"isRun", true}}});
    animator->AddTransition({.from = "Run", .to = "Idle", .conditions = {{"isRun", false}}});

    int fire = animator->AddLayer("Fire");
    animator->AddState("Ready", nullptr, fire);
    animator->AddState("Recoil", RecoilClip(turret), fire);
    // A shot during the recoil starts it again.
    animator->AddTransition({.from = Animator::kAnyState,
                             .to = "Recoil",
                             .conditions = {{"attack"}},
                             .canTransitionToSelf = true});
    animator->AddTransition({.from = "Recoil", .to = "Ready", .exitTime = 1.0f});
}

}  // namespace spinshot
