// The objects a shot needs, built once per test: the game controller (not started, so it lays
// no road), the interface with its start screen, the second-chance offer that a failed shot
// opens, the tank with its mover, model, turret and shooter, a full-screen tap surface behind
// real pointer input, physics and the shot templates. Every fixture object survives scene
// loads, so the objects stay to be inspected whatever a shot sets off.
#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/MathUtil.h"
#include "engine/core/World.h"
#include "engine/input/PointerInput.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PanelGroup.h"
#include "game/gameflow/GameController.h"
#include "game/gameflow/MovePlayer.h"
#include "game/gameflow/SecondChance.h"
#include "game/scenes/ShotTemplates.h"
#include "game/shooting/Bullet.h"
#include "game/shooting/ShootingPlayer.h"
#include "game/shooting/TankTurret.h"
#include "game/shooting/Tap.h"
#include "game/ui/UIController.h"
#include "tests/common/WorldFixture.h"

#include <cmath>
#include <string>
#include <vector>

namespace spinshot::testing_shooting {

inline constexpr const char* kSceneName = "Stage";
// A test template without collider that notes when each copy is made.
inline constexpr const char* kRecordedShotName = "RecordedShot";
inline constexpr glm::vec3 kMuzzleAt{0.0f, 1.0f, 1.0f};  // in the tank model's frame
inline constexpr glm::vec2 kScreenCentre{540.0f, 960.0f};
inline constexpr double kPhysicsStepSeconds = 0.02;

class ShootingScene : public WorldFixture
{
protected:
    ShootingScene()
    {
        world.RegisterScene(kSceneName, [](World&) {});
        world.LoadSceneNow(kSceneName);
        ShotTemplates::Register(world, paint, fail);
        world.RegisterTemplate(kRecordedShotName, [this](World& w) -> GameObject& {
            GameObject& shot = w.CreateObject(kRecordedShotName);
            shots.emplace_back(shot);
            shotTimes.push_back(Time::GameTime());
            return shot;
        });

        world.BeginDeferAwake();
        controller = &Kept("GameController").AddComponent<GameController>();
        controller->SetEnabled(false);

        interface = &Kept("UI").AddComponent<UIController>();
        GameObject& offerPanel = Kept("SecondChance");
        offerPanel.AddComponent<PanelGroup>();
        offer = &offerPanel.AddComponent<SecondChance>();
        startScreen = &Kept("StartScreen").AddComponent<PanelGroup>();
        interface->startScreenGroup = Handle<PanelGroup>(startScreen);

        tank = &Kept("Tank");
        mover = &tank->AddComponent<MovePlayer>();
        // Tests set moveState themselves; a driving tank must not move off to a road point.
        mover->SetEnabled(false);
        GameObject& model = GameObject::Create("Model", &tank->GetTransform());
        animation = &model.AddComponent<Animator>();
        animation->AddTrigger("attack");
        animation->AddBool("isRun");
        mover->tankAnimation = Handle<Animator>(animation);
        muzzle = &GameObject::Create("Muzzle", &model.GetTransform());
        muzzle->GetTransform().SetLocalPosition(kMuzzleAt);
        TankTurret& turret = model.AddComponent<TankTurret>();
        turret.muzzle = Handle<GameObject>(muzzle);
        turret.animation = Handle<Animator>(animation);

        shooter =
            &GameObject::Create("Shooter", &tank->GetTransform()).AddComponent<ShootingPlayer>();
        shooter->turret = Handle<TankTurret>(turret);
        shooter->projectileTemplate = world.GetTemplate(ShotTemplates::kProjectileName);

        tapSurface = &Kept("TapSurface");
        // A canvas of its own, whose rect covers the screen.
        tapSurface->AddComponent<Canvas>();
        tapSurface->AddComponent<Tap>();
        world.EndDeferAwake();
        // The first frame of a world has no duration; spend it here so that every test frame
        // counts.
        Step();
    }

    // A root object of the fixture, kept across scene loads.
    GameObject& Kept(const std::string& name)
    {
        GameObject& object = world.CreateObject(name);
        world.DontDestroyOnLoad(object);
        return object;
    }

    // GameController::LoseRound opens the second-chance offer.
    int RoundsLost() const { return offer->IsOffering() ? 1 : 0; }

    void PhysicsSteps(int count) { Step(count, kPhysicsStepSeconds); }

    // The projectiles in flight (their Bullets), in creation order.
    std::vector<Bullet*> Projectiles() const { return world.FindObjectsOfType<Bullet>(); }
    std::vector<ParticleSystem*> HitEffects() const
    {
        std::vector<ParticleSystem*> found;
        for (ParticleSystem* burst : world.FindObjectsOfType<ParticleSystem>())
            if (burst->GetGameObject().name == ShotTemplates::kHitEffectName)
                found.push_back(burst);
        return found;
    }
    std::vector<GameObject*> Effects() const
    {
        std::vector<GameObject*> found;
        for (MeshRenderer* renderer : world.FindObjectsOfType<MeshRenderer>())
            if (renderer->GetGameObject().name == ShotTemplates::kEffectName)
                found.push_back(&renderer->GetGameObject());
        return found;
    }

    PointerInput input{world};
    EventSystem events{world, input};
    PhysicsSystem physics{world};
    MaterialRef paint = MakeMaterial("Paint", Color(0.9f, 0.2f, 0.1f, 1.0f));
    MaterialRef fail = MakeMaterial("Fail", Color(0.1f, 0.1f, 0.1f, 1.0f));

    GameController* controller = nullptr;
    UIController* interface = nullptr;
    SecondChance* offer = nullptr;
    PanelGroup* startScreen = nullptr;
    GameObject* tank = nullptr;
    MovePlayer* mover = nullptr;
    Animator* animation = nullptr;
    GameObject* muzzle = nullptr;
    ShootingPlayer* shooter = nullptr;
    GameObject* tapSurface = nullptr;  // full screen

    std::vector<Handle<GameObject>> shots;  // copies of the recorded shot template
    std::vector<double> shotTimes;          // game time at which each was made
};

}  // namespace spinshot::testing_shooting
