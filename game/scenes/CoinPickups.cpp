#include "game/scenes/CoinPickups.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/art/CoinModel.h"
#include "game/gameflow/GameController.h"
#include "game/scenes/CoinCounter.h"
#include "game/scenes/Layers.h"
#include "game/scenes/SceneLayout.h"
#include "game/settings/CoinSettings.h"
#include "game/shop/Bonus.h"
#include "game/shop/BonusStretch.h"
#include "game/shop/MoneyController.h"

#include <array>
#include <memory>

namespace spinshot {

namespace {

constexpr int kSparkCount = 18;
constexpr float kSparkSpreadDegrees = 60.0f;
constexpr float kSparkMinSpeed = 1.5f;  // world units per second
constexpr float kSparkMaxSpeed = 3.0f;
constexpr float kSparkGravity = -5.0f;  // world units per second squared
constexpr float kSparkSize = 0.09f;
constexpr Color kFadedGold{1.0f, 0.95f, 0.6f, 0.0f};

}  // namespace

void CoinPickups::Register(World& world, const CoinSettings& coins)
{
    auto mesh = std::make_shared<const Mesh>(CoinModel::Coin());
    MaterialRef gold = MakeMaterial("Coin", coins.color);
    int value = coins.value;
    float spin = coins.spinSpeed;
    Color sparkColor = coins.color;

    world.RegisterTemplate(kEffectName, [sparkColor](World& w) -> GameObject& {
        GameObject& burst = w.CreateObject(kEffectName);
        ParticleSystem& sparks = burst.AddComponent<ParticleSystem>();
        sparks.maxParticles = kSparkCount;
        sparks.bursts = {{0.0f, kSparkCount}};
        sparks.lifetimeSeconds = kEffectSparkSeconds;
        sparks.spreadDegrees = kSparkSpreadDegrees;
        sparks.minSpeed = kSparkMinSpeed;
        sparks.maxSpeed = kSparkMaxSpeed;
        sparks.gravity = {0.0f, kSparkGravity, 0.0f};
        sparks.startSize = kSparkSize;
        sparks.sizeOverLife = Curve::Linear(1.0f, 0.2f);
        sparks.startColor = sparkColor;
        sparks.endColor = kFadedGold;
        return burst;
    });

    world.RegisterTemplate(kCoinName, [mesh, gold, value, spin](World& w) -> GameObject& {
        GameObject& coin = w.CreateObject(kCoinName);
        coin.AddComponent<MeshFilter>().mesh = mesh;
        coin.AddComponent<MeshRenderer>().material = gold;
        Collider& trigger = coin.AddComponent<Collider>();
        trigger.shape = CollisionShape::Sphere(kTriggerRadius);
        trigger.isTrigger = true;
        trigger.layer = kPickupLayer;
        Bonus& bonus = coin.AddComponent<Bonus>();
        bonus.money = value;
        bonus.speed = spin;
        bonus.effect = w.GetTemplate(kEffectName);
        return coin;
    });
}

void CoinPickups::AddToPiece(World& world, GameObject& piece, const CoinSettings& coins)
{
    using L = SceneLayout;
    std::array<glm::vec3, 3> drive{L::kPlaygroundAt, L::kLineAt, L::kNextPointAt};
    Template coin = world.GetTemplate(kCoinName);
    glm::vec3 lift{0.0f, kHeightAboveRoad, 0.0f};
    for (const BonusStretch::Placement& placement : BonusStretch::Spread(drive, coins.perPiece)) {
        Transform& copy = world.Instantiate(coin, &piece.GetTransform()).GetTransform();
        copy.SetLocalPosition(placement.position + lift);
        copy.SetLocalRotation(placement.rotation);
    }
}

void CoinPickups::AddCollector(GameObject& tank)
{
    GameObject& collector = GameObject::Create("Collector", &tank.GetTransform());
    collector.GetTransform().SetLocalPosition(kCollectorCentre);
    Collider& box = collector.AddComponent<Collider>();
    box.shape = CollisionShape::Box(kCollectorHalfExtents);
    // A trigger: rays of aiming and of the bot look through it, and it pushes nothing.
    box.isTrigger = true;
    box.layer = kPlayerLayer;
}

void CoinPickups::AddToScene(World& world, GameObject& canvas, GameController& controller,
                             const CoinSettings& coins)
{
    if (PhysicsSystem* physics = world.Service<PhysicsSystem>())
        SetLayerCollisions(physics->Collisions());

    MoneyController& money = world.CreateObject("MoneyController").AddComponent<MoneyController>();
    money.moneyText = Handle<Text>(CoinCounter::Build(canvas, coins));

    GameObject& bonus = world.CreateObject("BonusCoins");
    BonusStretch& stretch = bonus.AddComponent<BonusStretch>();
    stretch.coinTemplate = world.GetTemplate(kCoinName);
    stretch.coinCount = coins.bonusCount;
    stretch.coinValue = coins.bonusValue;
    stretch.heightAboveRoad = kHeightAboveRoad;
    // Shown by the controller at stage completions of levels 4, 8...
    bonus.SetActive(false);
    controller.bonusObject = Handle<GameObject>(bonus);
}

void CoinPickups::SetLayerCollisions(CollisionWorld& collisions)
{
    for (std::uint32_t layer = 0; layer < kLayerCount; ++layer)
        collisions.SetLayerCollision(kPickupLayer, layer, layer == kPlayerLayer);
    collisions.SetLayerCollision(kPlayerLayer, kDefaultLayer, false);
}

}  // namespace spinshot
