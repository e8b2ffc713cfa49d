#include "game/scenes/ShotTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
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

}  // namespace
}  // namespace spinshot
