// The coin pickup: its spin at an exact rate about its own up axis, and a pickup that pays once,
// sounds its cue, spawns its effect where it stood for two seconds and removes itself, however
// many bodies enter in the same step.
#include "game/shop/Bonus.h"

#include "engine/audio/SilentAudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/core/SoundNames.h"
#include "game/shop/MoneyController.h"
#include "tests/common/WorldFixture.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <string>
#include <vector>

namespace spinshot {
namespace {

constexpr double kPhysicsStepSeconds = 0.02;
constexpr glm::vec3 kCoinAt{2.0f, 0.5f, -1.0f};
constexpr glm::vec3 kFarAway{50.0f, 0.0f, 0.0f};

// Marks the copies of the test's effect template.
class EffectMarker final : public Component
{};

class BonusTest : public WorldFixture
{
protected:
    BonusTest()
    {
        world.SetService<AudioSystem>(&audio);
        world.RegisterTemplate("Effect", [](World& w) -> GameObject& {
            GameObject& effect = w.CreateObject("Effect");
            effect.AddComponent<EffectMarker>();
            return effect;
        });
        world.BeginDeferAwake();
        money = &world.CreateObject("MoneyController").AddComponent<MoneyController>();
        world.EndDeferAwake();
        Step();
    }

    // A pickup as the scene places one: a trigger sphere with a Bonus.
    Bonus& AddCoin(int value, const glm::vec3& at = kCoinAt)
    {
        world.BeginDeferAwake();
        GameObject& coin = world.CreateObject("Coin");
        coin.GetTransform().SetPosition(at);
        Collider& trigger = coin.AddComponent<Collider>();
        trigger.shape = CollisionShape::Sphere(0.3f);
        trigger.isTrigger = true;
        Bonus& bonus = coin.AddComponent<Bonus>();
        bonus.money = value;
        bonus.effect = world.GetTemplate("Effect");
        world.EndDeferAwake();
        return bonus;
    }

    GameObject& AddBody(const glm::vec3& at)
    {
        world.BeginDeferAwake();
        GameObject& body = world.CreateObject("Body");
        body.GetTransform().SetPosition(at);
        body.AddComponent<Collider>().shape = CollisionShape::Box(glm::vec3(0.2f));
        world.EndDeferAwake();
        return body;
    }

    ~BonusTest() override { world.SetService<AudioSystem>(nullptr); }

    std::vector<EffectMarker*> Effects() const { return world.FindObjectsOfType<EffectMarker>(); }

    SilentAudioSystem audio;
    PhysicsSystem physics{world};
    MoneyController* money = nullptr;
};

struct SpinCase
{
    float speed;
    float degreesAfterOneSecond;
};

class BonusSpinTest : public BonusTest, public testing::WithParamInterface<SpinCase>
{};

TEST_P(BonusSpinTest, TurnsTenTimesItsSpeedInDegreesPerSecondAboutItsOwnUpAxis)
{
    // Tilted, so that a turn about the world's up axis would show.
    const glm::quat tilt = glm::angleAxis(glm::radians(30.0f), glm::vec3(1.0f, 0.0f, 0.0f));
    Bonus& bonus = AddCoin(1, kFarAway);
    bonus.speed = GetParam().speed;
    bonus.GetTransform().SetLocalRotation(tilt);

    Step(60);  // one second of game time

    glm::quat expected = tilt * math::Yaw(GetParam().degreesAfterOneSecond);
    EXPECT_NEAR(std::abs(glm::dot(bonus.GetTransform().LocalRotation(), expected)), 1.0f, 1e-5f)
        << "turned to " << glm::degrees(glm::angle(bonus.GetTransform().LocalRotation()));
}

INSTANTIATE_TEST_SUITE_P(Speeds, BonusSpinTest,
                         testing::Values(SpinCase{3.0f, 30.0f}, SpinCase{0.0f, 0.0f},
                                         SpinCase{-3.0f, -30.0f}, SpinCase{1.5f, 15.0f}));

TEST_F(BonusTest, PickupAddsItsCoinsSpawnsTheEffectWhereItStoodAndRemovesItself)
{
    money->SetMoney(90);
    Handle<GameObject> coin(AddCoin(10).GetGameObject());
    GameObject& body = AddBody(kFarAway);
    Step(1, kPhysicsStepSeconds);
    ASSERT_TRUE(coin);

    body.GetTransform().SetPosition(kCoinAt);
    Step(1, kPhysicsStepSeconds);

    EXPECT_FALSE(coin);
    EXPECT_EQ(money->GetMoney(), 100);
    std::vector<EffectMarker*> effects = Effects();
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_TRUE(math::NearlyEqual(effects[0]->GetTransform().Position(), kCoinAt));
    EXPECT_EQ(effects[0]->GetTransform().Parent(), nullptr);
}

TEST_F(BonusTest, TwoBodiesEnteringInTheSameStepPayOnceWithOneCueAndOneEffect)
{
    Handle<GameObject> coin(AddCoin(10).GetGameObject());
    GameObject& first = AddBody(kFarAway);
    GameObject& second = AddBody(-kFarAway);
    Step(1, kPhysicsStepSeconds);

    first.GetTransform().SetPosition(kCoinAt + glm::vec3(0.1f, 0.0f, 0.0f));
    second.GetTransform().SetPosition(kCoinAt - glm::vec3(0.1f, 0.0f, 0.0f));
    Step(1, kPhysicsStepSeconds);

    EXPECT_FALSE(coin);
    EXPECT_EQ(money->GetMoney(), 10);
    EXPECT_EQ(Effects().size(), 1u);
    EXPECT_EQ(audio.EffectNames(), std::vector<std::string>{SoundNames::kCoin});

    // Leaving and entering again finds nothing left to collect.
    first.GetTransform().SetPosition(kFarAway);
    Step(1, kPhysicsStepSeconds);
    first.GetTransform().SetPosition(kCoinAt);
    Step(1, kPhysicsStepSeconds);
    EXPECT_EQ(money->GetMoney(), 10);
}

TEST_F(BonusTest, TwoPickupsCollectedOneAfterTheOtherAddBothAmounts)
{
    const glm::vec3 secondAt = kCoinAt + glm::vec3(0.0f, 0.0f, 3.0f);
    AddCoin(10);
    AddCoin(25, secondAt);
    GameObject& body = AddBody(kFarAway);
    Step(1, kPhysicsStepSeconds);

    body.GetTransform().SetPosition(kCoinAt);
    Step(1, kPhysicsStepSeconds);
    EXPECT_EQ(money->GetMoney(), 10);
    body.GetTransform().SetPosition(secondAt);
    Step(1, kPhysicsStepSeconds);

    EXPECT_EQ(money->GetMoney(), 35);
    EXPECT_EQ(Effects().size(), 2u);
}

TEST_F(BonusTest, EffectCopyGoesTwoSecondsAfterThePickupThoughThePickupIsAlreadyGone)
{
    AddCoin(1);
    GameObject& body = AddBody(kFarAway);
    Step(1, kPhysicsStepSeconds);
    body.GetTransform().SetPosition(kCoinAt);
    Step(1, kPhysicsStepSeconds);
    ASSERT_EQ(Effects().size(), 1u);

    // 1.96 s after the pickup's step.
    Step(98, kPhysicsStepSeconds);
    EXPECT_EQ(Effects().size(), 1u);
    Step(2, kPhysicsStepSeconds);
    EXPECT_TRUE(Effects().empty());
}

TEST_F(BonusTest, PickupWithoutAnEffectStillPaysAndGoes)
{
    Bonus& bonus = AddCoin(4);
    bonus.effect = Template();
    Handle<GameObject> coin(bonus.GetGameObject());
    GameObject& body = AddBody(kFarAway);
    Step(1, kPhysicsStepSeconds);

    body.GetTransform().SetPosition(kCoinAt);
    Step(1, kPhysicsStepSeconds);

    EXPECT_FALSE(coin);
    EXPECT_EQ(money->GetMoney(), 4);
    EXPECT_TRUE(Effects().empty());
}

}  // namespace
}  // namespace spinshot
