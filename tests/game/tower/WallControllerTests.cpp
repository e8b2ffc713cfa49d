#include "game/tower/WallController.h"

#include "tests/game/tower/TowerScene.h"

namespace spinshot::test {
namespace {

class WallControllerTest : public TowerScene
{
protected:
    WallControllerTest()
    {
        world.BeginDeferAwake();
        GameObject& object = world.CreateObject("Wall1");
        object.tag = "Lose";
        renderer = &object.AddComponent<MeshRenderer>();
        wall = &object.AddComponent<WallController>();
        wall->startMaterial = startMaterial;
        world.EndDeferAwake();
    }

    MaterialRef failMaterial = MakeMaterial("fail", Color(1.0f, 0.0f, 0.0f, 1.0f));
    MeshRenderer* renderer = nullptr;
    WallController* wall = nullptr;
};

TEST_F(WallControllerTest, FlashBlinksBetweenFailAndTheStartMaterial)
{
    EXPECT_EQ(renderer->material, startMaterial);
    wall->Flash(failMaterial);
    EXPECT_EQ(renderer->material, failMaterial);
    Step(12);
    EXPECT_EQ(renderer->material, startMaterial);
    Step(12);
    EXPECT_EQ(renderer->material, failMaterial);
}

// Frames after Flash: 5 is in the fail half of the period, 17 in the start half.
class WallStopTest : public WallControllerTest, public ::testing::WithParamInterface<int>
{};

TEST_P(WallStopTest, StopFlashingLeavesTheStartMaterialShowing)
{
    wall->Flash(failMaterial);
    Step(GetParam());

    wall->StopFlashing();

    EXPECT_EQ(renderer->material, startMaterial);
    EXPECT_FALSE(wall->IsFlashing());
    Step(60);
    EXPECT_EQ(renderer->material, startMaterial);
}

INSTANTIATE_TEST_SUITE_P(HalvesOfThePeriod, WallStopTest, ::testing::Values(5, 17));

TEST_F(WallControllerTest, WallThatFlashesTwiceIsListedTwiceAndAContinueStopsIt)
{
    EXPECT_TRUE(controller->Walls().empty()) << "a wall is listed only once it flashes";
    wall->Flash(failMaterial);
    Step(5);
    controller->StopFailureFlashing();
    wall->Flash(failMaterial);
    Step(5);

    ASSERT_EQ(controller->Walls().size(), 2u);
    EXPECT_EQ(controller->Walls()[0].Get(), wall);
    EXPECT_EQ(controller->Walls()[1].Get(), wall);

    controller->StopFailureFlashing();
    EXPECT_FALSE(wall->IsFlashing());
    EXPECT_EQ(renderer->material, startMaterial);
    Step(60);
    EXPECT_EQ(renderer->material, startMaterial);
}

TEST_F(WallControllerTest, StopFlashingOnAWallThatNeverFlashedShowsTheStartMaterial)
{
    renderer->material = failMaterial;
    wall->StopFlashing();
    EXPECT_EQ(renderer->material, startMaterial);
    EXPECT_TRUE(controller->Walls().empty());
}

TEST_F(WallControllerTest, ThemeRecolouringReachesTheWallThroughItsSharedStartMaterial)
{
    startMaterial->SetColor(Color(0.1f, 0.2f, 0.3f, 1.0f));
    EXPECT_EQ(renderer->ShownColor(), Color(0.1f, 0.2f, 0.3f, 1.0f));
}

}  // namespace
}  // namespace spinshot::test
