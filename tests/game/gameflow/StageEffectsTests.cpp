#include "game/gameflow/StageEffects.h"

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/tower/SigmentController.h"
#include "tests/common/WorldFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace spinshot {
namespace {

constexpr int kSegments = 16;

// StageEffects as the game scene sets it up, without the scene: its flash, a camera with its
// shake, one emitter for each burst, and a tier of segments on a tower standing on a piece.
class StageEffectsTest : public WorldFixture
{
protected:
    StageEffectsTest()
    {
        world.BeginDeferAwake();
        GameObject& object = world.CreateObject("StageEffects");
        effects = &object.AddComponent<StageEffects>();
        effects->flash = Handle<HitFlash>(object.AddComponent<HitFlash>());
        effects->hitLook = {{1.0f, 1.0f, 1.0f, 0.9f}, 0.2f, 1.2f, 0.2f};
        effects->failLook = {{1.0f, 0.1f, 0.2f, 1.0f}, 0.8f, 1.1f, 0.3f};
        effects->tierLook = {{1.0f, 1.0f, 1.0f, 0.6f}, 0.3f, 1.05f, 0.3f};
        effects->failShake = {0.15f, 0.3f};
        effects->tierShake = {0.05f, 0.2f};
        effects->stageShake = {0.3f, 0.5f};
        effects->hitBurst = Burst(object, "HitBurst", 7);
        effects->tierBurst = Burst(object, "TierBurst", 20);
        effects->stageBurst = Burst(object, "StageBurst", 50);
        effects->effectPlacement = placement;
        effects->firingHeight = 0.3f;
        camera = &world.CreateObject("Camera").AddComponent<CameraShake>();
        effects->shake = Handle<CameraShake>(camera);

        GameObject& piece = world.CreateObject("Piece");
        piece.GetTransform().SetPosition({10.0f, 0.5f, 20.0f});
        tower = &GameObject::Create("Tower", &piece.GetTransform());
        tower->GetTransform().SetLocalPosition({-2.8f, -1.8f, 4.6f});  // sunk, rising
        tier = &GameObject::Create("Tier", &tower->GetTransform());
        tier->GetTransform().SetLocalPosition({0.0f, 2.1f, 0.0f});
        for (int k = 0; k < kSegments; ++k) {
            GameObject& segment =
                GameObject::Create("Segment" + std::to_string(k), &tier->GetTransform());
            segment.AddComponent<MeshRenderer>().material = paint;
            segment.AddComponent<SigmentController>().startMaterial = paint;
        }
        GameObject::Create("core0", &tier->GetTransform()).AddComponent<MeshRenderer>();
        world.EndDeferAwake();
        Step();
    }

    StageEffects::Burst Burst(GameObject& parent, const char* name, int count)
    {
        GameObject& object = GameObject::Create(name, &parent.GetTransform());
        ParticleSystem& emitter = object.AddComponent<ParticleSystem>();
        emitter.playOnAwake = false;
        emitter.maxParticles = 2 * count;
        return {{Handle<ParticleSystem>(emitter), count}};
    }
    const ParticleSystem& Emitter(const StageEffects::Burst& burst) const
    {
        return *burst.front().emitter.Get();
    }
    MeshRenderer& Segment(int k) const
    {
        return *tier->GetTransform().Child(k).GetGameObject().GetComponent<MeshRenderer>();
    }

    MaterialRef paint = MakeMaterial("Sigment", Color(0.2f, 0.8f, 0.7f, 1.0f));
    std::shared_ptr<glm::vec3> placement = std::make_shared<glm::vec3>(0.0f);
    StageEffects* effects = nullptr;
    CameraShake* camera = nullptr;
    GameObject* tower = nullptr;
    GameObject* tier = nullptr;
};

TEST_F(StageEffectsTest, AHitFlashesItsSegmentWhiteAndAFailFlashesRedAndShakes)
{
    constexpr glm::vec3 kContact{1.0f, 0.8f, 2.0f};
    effects->SegmentHit(Segment(3).GetGameObject(), kContact);
    EXPECT_EQ(Segment(3).flashColor, effects->hitLook.color);
    EXPECT_FALSE(camera->IsShaking()) << "a hit does not shake";
    const ParticleSystem& sparks = Emitter(effects->hitBurst);
    EXPECT_EQ(sparks.ParticleCount(), 7);
    EXPECT_EQ(sparks.GetTransform().Position(), kContact) << "where the shot met the segment";

    effects->ShotFailed(Segment(5).GetGameObject());
    EXPECT_EQ(Segment(5).flashColor, effects->failLook.color);
    EXPECT_TRUE(camera->IsShaking());
    Step();
    EXPECT_GT(glm::length(camera->Offset()), 0.0f);
    EXPECT_LE(glm::length(camera->Offset()), effects->failShake.amplitude);
    EXPECT_EQ(Emitter(effects->tierBurst).ParticleCount(), 0) << "no tier burst for a hit";
    EXPECT_EQ(sparks.ParticleCount(), 7) << "nor a hit's for a fail";
}

TEST_F(StageEffectsTest, AClearedTierFlashesEverySegmentAndBurstsAtTheTierWithASmallShake)
{
    effects->TierCleared(*tier, false);

    for (int k = 0; k < kSegments; ++k)
        EXPECT_EQ(Segment(k).flashColor, effects->tierLook.color) << k;
    const MeshRenderer& core =
        *tier->GetTransform().Find("core0")->GetGameObject().GetComponent<MeshRenderer>();
    EXPECT_EQ(core.flashColor.a, 0.0f) << "the core is not a segment";
    const ParticleSystem& burst = Emitter(effects->tierBurst);
    ASSERT_EQ(burst.ParticleCount(), 20);
    EXPECT_TRUE(
        math::NearlyEqual(burst.GetTransform().Position(), tier->GetTransform().Position()));
    EXPECT_EQ(Emitter(effects->stageBurst).ParticleCount(), 0);
    Step();
    EXPECT_LE(glm::length(camera->Offset()), effects->tierShake.amplitude);
    EXPECT_GT(glm::length(camera->Offset()), 0.0f);
}

TEST_F(StageEffectsTest, TheStagesLastTierAddsTheBiggerBurstAndShake)
{
    effects->TierCleared(*tier, true);

    EXPECT_EQ(Emitter(effects->tierBurst).ParticleCount(), 20);
    EXPECT_EQ(Emitter(effects->stageBurst).ParticleCount(), 50);
    float largest = 0.0f;
    for (int frame = 0; frame < 10; ++frame) {
        Step();
        largest = std::max(largest, glm::length(camera->Offset()));
    }
    EXPECT_GT(largest, effects->tierShake.amplitude) << "the stage's shake, not the tier's";
}

TEST_F(StageEffectsTest, EachStagePutsTheRingOnItsTowersAxisAtTheFiringHeight)
{
    effects->StageSetUp(tower->GetTransform());
    // Above the piece's road, whatever height the rising tower has reached.
    EXPECT_TRUE(math::NearlyEqual(*placement, glm::vec3(7.2f, 0.8f, 24.6f)));
}

}  // namespace
}  // namespace spinshot
