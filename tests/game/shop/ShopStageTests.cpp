#include "game/shop/ShopStage.h"

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "tests/common/WorldFixture.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace spinshot {
namespace {

// A stage of three turntables with a card camera each, and a preview camera off as the shop
// starts closed.
class ShopStageTest : public WorldFixture
{
protected:
    ShopStageTest()
    {
        world.BeginDeferAwake();
        GameObject& root = world.CreateObject("Models");
        root.GetTransform().SetPosition({0.0f, 100.0f, 0.0f});
        stage = &world.CreateObject("Stage").AddComponent<ShopStage>();
        stage->stage = Handle<GameObject>(root);
        for (int i = 0; i < 3; ++i) {
            GameObject& turntable =
                GameObject::Create("Turntable" + std::to_string(i), &root.GetTransform());
            turntable.GetTransform().SetLocalPosition({10.0f * static_cast<float>(i), 0.0f, 0.0f});
            stage->turntables.emplace_back(turntable);
            GameObject& card = GameObject::Create("Card" + std::to_string(i), &root.GetTransform());
            stage->cardCameras.emplace_back(card.AddComponent<Camera>());
        }
        preview = &world.CreateObject("Preview").AddComponent<Camera>();
        preview->SetEnabled(false);
        stage->previewCamera = Handle<Camera>(preview);
        stage->previewViews.assign(3, {{1.0f, 0.5f, 2.0f}, 0.2f});
        sunObject = &world.CreateObject("Sun");
        stage->sun = Handle<Light>(sunObject->AddComponent<Light>());
        world.EndDeferAwake();
        root.SetActive(false);
        Step();
    }

    // The preview camera's view turned into the ground plane, in yaw degrees.
    float PreviewYaw() const
    {
        glm::vec3 forward = preview->GetTransform().Forward();
        return glm::degrees(std::atan2(forward.x, forward.z));
    }

    ShopStage* stage = nullptr;
    Camera* preview = nullptr;
    GameObject* sunObject = nullptr;
};

TEST_F(ShopStageTest, TheStageShowsOnlyWhileThePreviewCameraIsOn)
{
    EXPECT_FALSE(stage->stage->ActiveSelf());
    preview->SetEnabled(true);
    Step();
    EXPECT_TRUE(stage->stage->ActiveSelf());
    preview->SetEnabled(false);
    Step();
    EXPECT_FALSE(stage->stage->ActiveSelf());
}

TEST_F(ShopStageTest, ACardCameraGoesOffOnceItHasDrawnItsPicture)
{
    preview->SetEnabled(true);
    Step();
    stage->cardCameras[1]->CountRenderedFrame();
    Step();

    EXPECT_TRUE(stage->cardCameras[0]->IsActiveAndEnabled()) << "its picture is still to draw";
    EXPECT_FALSE(stage->cardCameras[1]->Enabled());
    EXPECT_TRUE(stage->cardCameras[2]->IsActiveAndEnabled());

    // Closed and opened again, the stage draws only the pictures it still lacks.
    preview->SetEnabled(false);
    Step();
    preview->SetEnabled(true);
    Step();
    EXPECT_FALSE(stage->cardCameras[1]->Enabled());
    EXPECT_TRUE(stage->cardCameras[0]->IsActiveAndEnabled());
}

struct SunCase
{
    float sunYawDegrees;
    float viewYawDegrees;  // of the stage cameras, in the stage's frame
};

class ShopStageSunTest : public ShopStageTest, public testing::WithParamInterface<SunCase>
{};

// The sun lights the stage as it lights the level seen by the game's camera: from the side the
// stage's settings name, wherever it stands in the sky when the shop opens.
TEST_P(ShopStageSunTest, OpeningTurnsTheStageSoTheSunShinesFromTheSameSideOfTheView)
{
    const SunCase& c = GetParam();
    stage->sunYawDegrees = 60.0f;
    stage->viewYawDegrees = c.viewYawDegrees;
    // The preview camera stands where the stage's cameras look from.
    float back = glm::radians(c.viewYawDegrees + 180.0f);
    for (ShopStage::PreviewView& view : stage->previewViews)
        view.offset = 3.0f * glm::vec3(std::sin(back), 0.3f, std::cos(back));
    sunObject->GetTransform().SetRotation(math::Yaw(c.sunYawDegrees) *
                                          glm::angleAxis(glm::radians(45.0f), glm::vec3(1, 0, 0)));
    preview->SetEnabled(true);
    Step();

    float between = std::remainder(c.sunYawDegrees - PreviewYaw(), 360.0f);
    EXPECT_NEAR(between, 60.0f, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Suns, ShopStageSunTest,
                         testing::Values(SunCase{0.0f, 215.0f}, SunCase{100.0f, 215.0f},
                                         SunCase{-150.0f, 215.0f}, SunCase{30.0f, 180.0f}));

TEST_F(ShopStageTest, WithoutACarouselThePreviewShowsTheFirstSkin)
{
    preview->SetEnabled(true);
    Step();
    EXPECT_EQ(stage->PreviewedSkin(), 0);
    glm::vec3 toModel = stage->turntables[0]->GetTransform().Position() +
                        glm::vec3(0.0f, stage->previewViews[0].lookHeight, 0.0f) -
                        preview->GetTransform().Position();
    EXPECT_GT(glm::dot(glm::normalize(toModel), preview->GetTransform().Forward()), 0.9999f);
}

}  // namespace
}  // namespace spinshot
