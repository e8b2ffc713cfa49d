#include "game/art/TankAnimations.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/GameModels.h"
#include "tests/common/WorldFixture.h"

#include <glm/glm.hpp>

#include <string>

namespace spinshot {
namespace {

// Frames of 1/16 s land exactly on the clips' quarter times.
constexpr double kTick = 1.0 / 16.0;
constexpr glm::vec3 kHullAt{0.0f, -1.0f, 0.0f};
constexpr glm::vec3 kBarrelAt{0.0f, 0.3f, 0.1f};

// The tank as GameScene builds it: parts by name, the Animator with its parameters.
class TankAnimationsTest : public WorldFixture
{
protected:
    TankAnimationsTest()
    {
        tank = &world.CreateObject("Tank");
        tank->GetTransform().SetPosition({3.0f, 1.0f, -2.0f});
        tank->GetTransform().SetRotation(math::Yaw(31.0f));
        animator = &tank->AddComponent<Animator>();
        animator->AddBool("isRun");
        animator->AddTrigger("attack");
        hull = &Part("Hull", tank->GetTransform(), kHullAt);
        tracks = &Part("Tracks", tank->GetTransform(), kHullAt);
        tracks->AddComponent<MeshRenderer>().material = trackMaterial;
        Transform& turret =
            Part("Turret", tank->GetTransform(), {0.0f, -0.78f, 0.0f}).GetTransform();
        barrel = &Part("Barrel", turret, kBarrelAt);
        muzzle = &Part("Muzzle", turret, {0.0f, 0.3f, 0.56f});
        TankAnimations::Add(*tank);
        Step();
        muzzleAt = muzzle->GetTransform().Position();
        muzzleFacing = muzzle->GetTransform().Forward();
    }

    static GameObject& Part(const char* name, Transform& parent, const glm::vec3& at)
    {
        GameObject& part = GameObject::Create(name, &parent);
        part.GetTransform().SetLocalPosition(at);
        return part;
    }

    Transform& Wheel(int i) const
    {
        return *tracks->GetTransform().Find("Wheel" + std::to_string(i));
    }

    // Steps frame by frame, checking that shots would still leave from the same place.
    void StepKeepingTheMuzzle(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            Step(1, kTick);
            ASSERT_TRUE(math::NearlyEqual(muzzle->GetTransform().Position(), muzzleAt));
            ASSERT_TRUE(math::NearlyEqual(muzzle->GetTransform().Forward(), muzzleFacing));
        }
    }

    MaterialRef trackMaterial = MakeMaterial("Tracks", Color(0.2f, 0.2f, 0.2f, 1.0f));
    GameObject* tank = nullptr;
    Animator* animator = nullptr;
    GameObject* hull = nullptr;
    GameObject* tracks = nullptr;
    GameObject* barrel = nullptr;
    GameObject* muzzle = nullptr;
    glm::vec3 muzzleAt{0.0f};
    glm::vec3 muzzleFacing{0.0f};
};

TEST_F(TankAnimationsTest, WheelsSitOnTheTracksInTheirMaterial)
{
    ASSERT_EQ(tracks->GetTransform().ChildCount(),
              static_cast<int>(GameModels::kTankWheelCentres.size()));
    for (int i = 0; i < tracks->GetTransform().ChildCount(); ++i) {
        EXPECT_EQ(Wheel(i).LocalPosition(),
                  GameModels::kTankWheelCentres[static_cast<std::size_t>(i)]);
        EXPECT_EQ(Wheel(i).GetGameObject().GetComponent<MeshRenderer>()->material, trackMaterial);
        EXPECT_NE(Wheel(i).GetGameObject().GetComponent<MeshFilter>()->mesh, nullptr);
    }
}

TEST_F(TankAnimationsTest, AttackKicksTheBarrelBackAndItReturnsWhileTheMuzzleStays)
{
    animator->SetTrigger("attack");
    // The kick peaks at 0.04 s, between the first frame's start and end.
    StepKeepingTheMuzzle(1);
    EXPECT_LT(barrel->GetTransform().LocalPosition().z,
              kBarrelAt.z - 0.5f * TankAnimations::kRecoilDistance);
    EXPECT_GT(glm::dot(hull->GetTransform().Forward(), glm::vec3(0, 1, 0)), 0.0f)
        << "the hull's nose lifts";
    EXPECT_EQ(animator->TriggerFiredCount("attack"), 1);

    StepKeepingTheMuzzle(3);  // 0.25 s: the recoil is over

    EXPECT_TRUE(math::NearlyEqual(barrel->GetTransform().LocalPosition(), kBarrelAt));
    EXPECT_NEAR(glm::abs(glm::dot(hull->GetTransform().LocalRotation(), glm::quat(1, 0, 0, 0))),
                1.0f, 1e-6f);
    EXPECT_EQ(animator->CurrentState(1), "Ready");
}

TEST_F(TankAnimationsTest, RunningTurnsTheWheelsAndBobsTheHullUntilTheTankStops)
{
    animator->SetBool("isRun", true);
    StepKeepingTheMuzzle(2);  // 0.125 s: a quarter turn, the hull at the top of its bob

    glm::quat quarterTurn = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(glm::abs(glm::dot(Wheel(i).LocalRotation(), quarterTurn)), 1.0f, 1e-5f) << i;
    EXPECT_NEAR(hull->GetTransform().LocalPosition().y, kHullAt.y + TankAnimations::kBobHeight,
                1e-6f);

    StepKeepingTheMuzzle(13);
    animator->SetBool("isRun", false);
    StepKeepingTheMuzzle(1);

    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(glm::abs(Wheel(i).LocalRotation().w), 1.0f, 1e-6f) << i;
    EXPECT_EQ(hull->GetTransform().LocalPosition(), kHullAt);
}

}  // namespace
}  // namespace spinshot
