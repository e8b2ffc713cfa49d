#include "game/shooting/ShotKick.h"

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/render/ParticleSystem.h"
#include "game/shooting/TankTurret.h"
#include "tests/common/WorldFixture.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

namespace spinshot {
namespace {

constexpr glm::vec3 kModelRest{0.0f, -1.0f, 0.0f};
constexpr glm::vec3 kMuzzleAt{0.0f, 0.3f, 0.6f};

// A tank turned to face +X, its model hanging below it with a muzzle, and the kick's emitters.
class ShotKickTest : public WorldFixture
{
protected:
    ShotKickTest()
    {
        world.BeginDeferAwake();
        tank = &world.CreateObject("Tank");
        tank->GetTransform().SetPosition({3.0f, 1.0f, 2.0f});
        tank->GetTransform().SetRotation(math::Yaw(90.0f));
        kick = &tank->AddComponent<ShotKick>();
        kick->recoilDistance = 0.12f;
        kick->recoilSeconds = 0.2f;
        kick->flash = Handle<ParticleSystem>(Emitter("MuzzleFlash", 1.0f));
        kick->sparks = Handle<ParticleSystem>(Emitter("MuzzleSparks", 6.0f));
        model = &GameObject::Create("Model", &tank->GetTransform());
        model->GetTransform().SetLocalPosition(kModelRest);
        GameObject& muzzle = GameObject::Create("Muzzle", &model->GetTransform());
        muzzle.GetTransform().SetLocalPosition(kMuzzleAt);
        turret = &model->AddComponent<TankTurret>();
        turret->muzzle = Handle<GameObject>(muzzle);
        world.EndDeferAwake();
        Step();
    }

    ParticleSystem& Emitter(const char* name, float speed)
    {
        ParticleSystem& emitter = world.CreateObject(name).AddComponent<ParticleSystem>();
        emitter.playOnAwake = false;
        emitter.spreadDegrees = 0.0f;
        emitter.minSpeed = emitter.maxSpeed = speed;
        emitter.maxParticles = 16;
        return emitter;
    }

    GameObject* tank = nullptr;
    GameObject* model = nullptr;
    TankTurret* turret = nullptr;
    ShotKick* kick = nullptr;
};

TEST_F(ShotKickTest, AShotFlashesAtTheMuzzleAlongItsFlightAndKicksTheModelBackToRest)
{
    glm::vec3 muzzle = turret->muzzle->GetTransform().Position();
    kick->Play(*turret, tank->GetTransform().Rotation());

    const ParticleSystem& flash = *kick->flash.Get();
    const ParticleSystem& sparks = *kick->sparks.Get();
    ASSERT_EQ(flash.ParticleCount(), kick->flashCount);
    ASSERT_EQ(sparks.ParticleCount(), kick->sparkCount);
    Step();
    for (const Particle& spark : sparks.Particles()) {
        glm::vec3 away = spark.position - muzzle;
        EXPECT_GT(glm::dot(glm::normalize(away), glm::vec3(1.0f, 0.0f, 0.0f)), 0.99f)
            << "thrown along the shot";
    }

    float farthest = 0.0f;
    for (int frame = 0; frame < 11; ++frame) {
        glm::vec3 offset = model->GetTransform().LocalPosition() - kModelRest;
        EXPECT_LE(offset.z, 1e-6f) << "back, along the model's length";
        EXPECT_NEAR(offset.x, 0.0f, 1e-6f);
        EXPECT_NEAR(offset.y, 0.0f, 1e-6f);
        farthest = std::max(farthest, -offset.z);
        Step();
    }
    EXPECT_GT(farthest, 0.1f);
    EXPECT_LE(farthest, 0.12f + 1e-5f);
    Step(2);
    EXPECT_FALSE(kick->IsKicking());
    EXPECT_EQ(model->GetTransform().LocalPosition(), kModelRest);
}

TEST_F(ShotKickTest, AShotDuringTheKickStartsItAgainFromWhereTheModelRests)
{
    kick->Play(*turret, tank->GetTransform().Rotation());
    Step(3);
    kick->Play(*turret, tank->GetTransform().Rotation());
    Step(30);
    EXPECT_EQ(model->GetTransform().LocalPosition(), kModelRest);

    // A model replaced mid-kick (a new skin) is simply let go.
    kick->Play(*turret, tank->GetTransform().Rotation());
    Step(2);
    world.Destroy(*model);
    Step(30);
    EXPECT_FALSE(kick->IsKicking());
}

}  // namespace
}  // namespace spinshot
