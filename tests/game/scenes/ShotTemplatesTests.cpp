#include "game/scenes/ShotTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/ParticleSystem.h"
#include "game/scenes/Layers.h"
#include "tests/common/WorldFixture.h"

#include <cstdint>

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

TEST_F(ShotTemplatesTest, HitBurstFliesOutwardInThePaintColourAndShrinksOverItsLife)
{
    constexpr glm::vec3 kBurstAt{1.0f, 2.0f, 3.0f};
    GameObject& burst = world.Instantiate(world.GetTemplate(ShotTemplates::kHitEffectName),
                                          kBurstAt, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    const ParticleSystem* particles = burst.GetComponent<ParticleSystem>();
    ASSERT_NE(particles, nullptr);

    Step(60);  // 1 s: half the life

    ASSERT_EQ(particles->ParticleCount(), ShotTemplates::kBurstParticleCount);
    for (const Particle& particle : particles->Particles()) {
        EXPECT_NEAR(glm::length(particle.position - kBurstAt),
                    ShotTemplates::kBurstParticleOffset + ShotTemplates::kBurstSpeed * 1.0f, 1e-3f);
        EXPECT_NEAR(particle.size, 0.5f * ShotTemplates::kBurstParticleSize, 1e-3f);
        EXPECT_EQ(particle.color, paint->GetColor());
    }

    // A new theme recolours the paint, and the burst with it.
    paint->SetColor(Color(0.1f, 0.8f, 0.3f, 1.0f));
    Step();
    EXPECT_EQ(particles->Particles().front().color, paint->GetColor());

    Step(59);
    EXPECT_EQ(particles->ParticleCount(), 0);
}

}  // namespace
}  // namespace spinshot
