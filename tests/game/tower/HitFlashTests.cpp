#include "game/tower/HitFlash.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "tests/common/WorldFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace spinshot {
namespace {

constexpr Color kPaint{0.94f, 0.28f, 0.44f, 1.0f};

class HitFlashTest : public WorldFixture
{
protected:
    HitFlashTest()
    {
        flash = &world.CreateObject("Effects").AddComponent<HitFlash>();
        Step();
    }

    MeshRenderer& AddTarget(const std::string& name, glm::vec3 restScale = glm::vec3(1.0f))
    {
        GameObject& target = world.CreateObject(name);
        target.GetTransform().SetLocalScale(restScale);
        MeshRenderer& renderer = target.AddComponent<MeshRenderer>();
        renderer.material = MakeMaterial("Sigment", kPaint);
        return renderer;
    }

    HitFlash* flash = nullptr;
    HitFlash::Look look{{1.0f, 1.0f, 1.0f, 0.8f}, 0.2f, 1.2f, 0.25f};
};

TEST_F(HitFlashTest, AFlashFadesOutAndAPopSpringsBackToExactlyWhereItRested)
{
    MeshRenderer& renderer = AddTarget("Segment", glm::vec3(1.0f, 2.0f, 1.0f));
    Transform& transform = renderer.GetTransform();
    flash->Play(renderer.GetGameObject(), look);

    EXPECT_EQ(renderer.flashColor, look.color) << "full at the hit";
    EXPECT_EQ(renderer.ShownColor(), kPaint) << "the material, which shots judge, is untouched";
    float lastAlpha = renderer.flashColor.a;
    float widest = 1.0f;
    for (int frame = 0; frame < 12; ++frame) {
        Step();
        EXPECT_LT(renderer.flashColor.a, lastAlpha + 1e-6f) << "frame " << frame;
        lastAlpha = renderer.flashColor.a;
        glm::vec3 scale = transform.LocalScale();
        widest = std::max(widest, scale.x);
        EXPECT_FLOAT_EQ(scale.x, scale.z);
        // Upright it grows half as much, from its own rest height.
        EXPECT_NEAR(scale.y / 2.0f - 1.0f, 0.5f * (scale.x - 1.0f), 1e-5f);
    }
    EXPECT_EQ(renderer.flashColor.a, 0.0f) << "gone by 0.2 s";
    EXPECT_GT(widest, 1.15f);
    EXPECT_TRUE(flash->IsPlaying(renderer.GetGameObject())) << "the pop lasts 0.25 s";

    Step(4);
    EXPECT_EQ(transform.LocalScale(), glm::vec3(1.0f, 2.0f, 1.0f));
    EXPECT_EQ(renderer.flashColor, Color(0.0f));
    EXPECT_EQ(flash->PlayingCount(), 0);
}

TEST_F(HitFlashTest, ASecondHitMidPopStartsAgainFromTheSameRest)
{
    MeshRenderer& renderer = AddTarget("Segment");
    flash->Play(renderer.GetGameObject(), look);
    Step(3);
    ASSERT_GT(renderer.GetTransform().LocalScale().x, 1.0f);

    HitFlash::Look red{{1.0f, 0.1f, 0.2f, 1.0f}, 0.5f, 1.1f, 0.3f};
    flash->Play(renderer.GetGameObject(), red);
    EXPECT_EQ(renderer.flashColor, red.color);
    EXPECT_EQ(flash->PlayingCount(), 1);

    Step(40);
    EXPECT_EQ(renderer.GetTransform().LocalScale(), glm::vec3(1.0f)) << "not the popped scale";
    EXPECT_EQ(renderer.flashColor.a, 0.0f);
}

TEST_F(HitFlashTest, PastItsCapacityTheOldestIsPutToRestAndAGoneTargetIsDropped)
{
    std::vector<MeshRenderer*> targets;
    Step();
    for (std::size_t i = 0; i <= HitFlash::kCapacity; ++i)
        targets.push_back(&AddTarget("Segment" + std::to_string(i)));
    for (MeshRenderer* target : targets)
        flash->Play(target->GetGameObject(), look);
    EXPECT_EQ(flash->PlayingCount(), static_cast<int>(HitFlash::kCapacity));
    EXPECT_FALSE(flash->IsPlaying(targets.front()->GetGameObject()));
    EXPECT_EQ(targets.front()->GetTransform().LocalScale(), glm::vec3(1.0f));
    EXPECT_EQ(targets.front()->flashColor, Color(0.0f));

    world.Destroy(targets.back()->GetGameObject());
    Step();
    EXPECT_FALSE(flash->IsPlaying(targets.back()->GetGameObject()));
    Step(30);
    EXPECT_EQ(flash->PlayingCount(), 0);
}

}  // namespace
}  // namespace spinshot
