#include "game/scenes/ShotTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/scenes/Layers.h"
#include "tests/common/WorldFixture.h"

#include <cstdint>
#include <memory>

namespace spinshot {
namespace {

constexpr double kPhysicsStepSeconds = 0.02;

class ShotTemplatesTest : public WorldFixture
{
protected:
    ShotTemplatesTest()
    {
        ShotTemplates::Register(world, paint, fail);
        Step();
    }

    Handle<GameObject> SpawnProjectile(const glm::vec3& at)
    {
        return Handle<GameObject>(
            world.Instantiate(world.GetTemplate(ShotTemplates::kProjectileName), at,
                              glm::quat(1.0f, 0.0f, 0.0f, 0.0f)));
    }

    GameObject& AddBox(const glm::vec3& at, const glm::vec3& halfExtents, std::uint32_t layer)
    {
        world.BeginDeferAwake();
        GameObject& box = world.CreateObject("Box");
        box.GetTransform().SetPosition(at);
        Collider& collider = box.AddComponent<Collider>();
        collider.shape = CollisionShape::Box(halfExtents);
        collider.layer = layer;
        world.EndDeferAwake();
        return box;
    }

    PhysicsSystem physics{world};
    MaterialRef paint = MakeMaterial("Paint", Color(0.9f, 0.2f, 0.1f, 1.0f));
    MaterialRef fail = MakeMaterial("Fail", Color(0.1f, 0.1f, 0.1f, 1.0f));
};

struct LayerCase
{
    const char* name;
    std::uint32_t layer;
    bool hit;
};

void PrintTo(const LayerCase& c, std::ostream* out)
{
    *out << c.name;
}

class ShotLayerTest : public ShotTemplatesTest, public testing::WithParamInterface<LayerCase>
{};

TEST_P(ShotLayerTest, ProjectileSpawnedInsideAShapeHitsItOnlyOnTheLayersItMeets)
{
    AddBox({0.0f, 0.0f, 0.0f}, glm::vec3(0.5f), GetParam().layer);
    Handle<GameObject> projectile = SpawnProjectile({0.0f, 0.0f, 0.0f});

    Step(1, kPhysicsStepSeconds);

    EXPECT_EQ(!projectile, GetParam().hit);
}

INSTANTIATE_TEST_SUITE_P(Layers, ShotLayerTest,
                         testing::Values(LayerCase{"Scenery", kDefaultLayer, true},
                                         LayerCase{"AnotherProjectile", kProjectileLayer, false},
                                         LayerCase{"TheTank", kPlayerLayer, false}),
                         [](const testing::TestParamInfo<LayerCase>& info) {
                             return info.param.name;
                         });

TEST_F(ShotTemplatesTest, ProjectileDoesNotSkipAThinWallInOneStep)
{
    // 0.04 thick, between where the projectile is and where the next step puts it.
    AddBox({0.0f, 0.0f, 0.4f}, {1.0f, 1.0f, 0.02f}, kDefaultLayer);
    Handle<GameObject> projectile = SpawnProjectile({0.0f, 0.0f, 0.0f});
    Step(1, kPhysicsStepSeconds);
    ASSERT_TRUE(projectile);

    projectile->GetTransform().SetPosition({0.0f, 0.0f, 0.8f});
    Step(1, kPhysicsStepSeconds);

    EXPECT_FALSE(projectile);
}

TEST_F(ShotTemplatesTest, HitBurstFliesOutwardInThePaintColourFallsAndShrinksOverItsLife)
{
    ShotTemplates::Looks looks;
    looks.paint = paint;
    looks.fail = fail;
    looks.burstCount = 10;
    ShotTemplates::Register(world, looks);
    constexpr glm::vec3 kBurstAt{1.0f, 2.0f, 3.0f};
    GameObject& burst = world.Instantiate(world.GetTemplate(ShotTemplates::kHitEffectName),
                                          kBurstAt, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    const ParticleSystem* sparks = burst.GetComponent<ParticleSystem>();
    ASSERT_NE(sparks, nullptr);

    Step(18);  // 0.3 s: half the life
    const float t = 0.3f;
    ASSERT_EQ(sparks->ParticleCount(), 10);
    for (const Particle& particle : sparks->Particles()) {
        // Out along a straight line from the hit, pulled down by gravity.
        glm::vec3 fall(0.0f, 0.5f * ShotTemplates::kBurstGravity * t * t, 0.0f);
        float out = glm::length(particle.position - kBurstAt - fall);
        EXPECT_GE(out,
                  ShotTemplates::kBurstParticleOffset + ShotTemplates::kBurstMinSpeed * t - 1e-3f);
        EXPECT_LE(out,
                  ShotTemplates::kBurstParticleOffset + ShotTemplates::kBurstMaxSpeed * t + 1e-3f);
        EXPECT_NEAR(particle.size, 0.5f * ShotTemplates::kBurstParticleSize, 1e-3f);
        EXPECT_EQ(particle.color, paint->GetColor());
    }

    // A new theme recolours the paint, and the burst with it.
    paint->SetColor(Color(0.1f, 0.8f, 0.3f, 1.0f));
    Step();
    EXPECT_EQ(sparks->Particles().front().color, paint->GetColor());

    Step(18);
    EXPECT_EQ(sparks->ParticleCount(), 0);
}

TEST_F(ShotTemplatesTest, TheRingAppearsAtItsPlacementAsItIsAtEachSpawnThenSpreadsAndGoes)
{
    auto placement = std::make_shared<glm::vec3>(0.0f, 0.3f, 0.0f);
    ShotTemplates::Looks looks;
    looks.paint = paint;
    looks.fail = fail;
    looks.effectPlacement = placement;
    ShotTemplates::Register(world, looks);
    Template ring = world.GetTemplate(ShotTemplates::kEffectName);

    GameObject& first = world.Instantiate(ring);
    EXPECT_EQ(first.GetTransform().Position(), *placement);
    *placement = glm::vec3(-2.8f, 0.3f, 14.6f);
    GameObject& second = world.Instantiate(ring);
    EXPECT_EQ(second.GetTransform().Position(), *placement) << "a later stage's place";
    EXPECT_EQ(first.GetTransform().Position(), glm::vec3(0.0f, 0.3f, 0.0f)) << "spawned stays";

    const MeshRenderer* look = second.GetComponent<MeshRenderer>();
    ASSERT_NE(look, nullptr);
    Step(6);
    EXPECT_GT(second.GetTransform().LocalScale().x, 1.0f) << "spreading";
    EXPECT_FLOAT_EQ(second.GetTransform().LocalScale().y, 1.0f) << "flat";
    EXPECT_TRUE(look->IsActiveAndEnabled());
    Step(30);
    EXPECT_FALSE(look->IsActiveAndEnabled()) << "gone once spread";
}

TEST_F(ShotTemplatesTest, AProjectileLeavesAShortTrailInThePaintColourAlongItsFlight)
{
    ShotTemplates::Looks looks;
    looks.paint = paint;
    looks.fail = fail;
    looks.shot.trailPerSecond = 60.0f;
    looks.shot.trailSeconds = 0.2f;
    ShotTemplates::Register(world, looks);
    Handle<GameObject> projectile = SpawnProjectile({0.0f, 0.0f, 0.0f});
    Transform* trailObject = projectile->GetTransform().Find(ShotTemplates::kTrailName);
    ASSERT_NE(trailObject, nullptr);
    const ParticleSystem* trail = trailObject->GetGameObject().GetComponent<ParticleSystem>();
    ASSERT_NE(trail, nullptr);

    for (int frame = 1; frame <= 30; ++frame) {
        projectile->GetTransform().SetPosition({0.0f, 0.0f, 0.33f * static_cast<float>(frame)});
        Step();
    }

    // 0.2 s of 60 a second, all behind the projectile along its way, in the paint colour.
    EXPECT_NEAR(trail->ParticleCount(), 12, 1);
    float behind = projectile->GetTransform().Position().z;
    for (const Particle& particle : trail->Particles()) {
        EXPECT_LE(particle.position.z, behind + 1e-4f);
        EXPECT_GT(particle.position.z, behind - 0.33f * 13.0f);
        EXPECT_EQ(glm::vec3(particle.color), glm::vec3(paint->GetColor()));
    }
}

}  // namespace
}  // namespace spinshot
