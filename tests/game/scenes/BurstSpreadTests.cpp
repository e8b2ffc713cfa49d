#include "game/scenes/BurstSpread.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/scenes/ShotTemplates.h"
#include "tests/common/WorldFixture.h"

#include <vector>

namespace spinshot {
namespace {

constexpr glm::vec3 kBurstAt{1.0f, 2.0f, 3.0f};

class BurstSpreadTest : public WorldFixture
{
protected:
    BurstSpreadTest()
    {
        ShotTemplates::Register(world, paint, fail);
        Step();
    }

    GameObject& SpawnBurst()
    {
        return world.Instantiate(world.GetTemplate(ShotTemplates::kHitEffectName), kBurstAt,
                                 glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }

    MaterialRef paint = MakeMaterial("Paint", Color(0.9f, 0.2f, 0.1f, 1.0f));
    MaterialRef fail = MakeMaterial("Fail", Color(0.1f, 0.1f, 0.1f, 1.0f));
};

TEST_F(BurstSpreadTest, ParticlesFlyOutwardAndShrinkOverTheLife)
{
    GameObject& burst = SpawnBurst();
    const Transform& root = burst.GetTransform();
    ASSERT_EQ(root.ChildCount(), ShotTemplates::kBurstParticleCount);
    for (int i = 0; i < root.ChildCount(); ++i) {
        const GameObject& particle = root.Child(i).GetGameObject();
        ASSERT_NE(particle.GetComponent<MeshRenderer>(), nullptr);
        EXPECT_EQ(particle.GetComponent<MeshRenderer>()->material, paint);
    }
    float speed = burst.GetComponent<BurstSpread>()->spreadSpeed;

    Step(60);  // 1 s: half the life

    for (int i = 0; i < root.ChildCount(); ++i) {
        const Transform& particle = root.Child(i);
        EXPECT_NEAR(glm::length(particle.Position() - kBurstAt),
                    ShotTemplates::kBurstParticleOffset + speed * 1.0f, 1e-3f)
            << "particle " << i;
        EXPECT_NEAR(particle.LocalScale().x, 0.5f, 1e-3f) << "particle " << i;
    }

    Step(60);
    for (int i = 0; i < root.ChildCount(); ++i)
        EXPECT_NEAR(root.Child(i).LocalScale().x, 0.0f, 1e-3f) << "particle " << i;
}

TEST_F(BurstSpreadTest, LifetimeOfZeroShowsTheBurstAsOver)
{
    world.BeginDeferAwake();
    GameObject& burst = SpawnBurst();
    burst.GetComponent<BurstSpread>()->lifetimeSeconds = 0.0f;
    world.EndDeferAwake();

    Step();

    for (int i = 0; i < burst.GetTransform().ChildCount(); ++i)
        EXPECT_EQ(burst.GetTransform().Child(i).LocalScale(), glm::vec3(0.0f));
}

}  // namespace
}  // namespace spinshot
