#include "game/tower/SigmentController.h"

#include "engine/core/Log.h"
#include "tests/game/tower/TowerScene.h"

namespace spinshot::test {
namespace {

class SigmentControllerTest : public TowerScene
{
protected:
    SigmentControllerTest()
    {
        tier = &world.CreateObject("Tier");
        world.BeginDeferAwake();
        GameObject& object = GameObject::Create("Segment", &tier->GetTransform());
        renderer = &object.AddComponent<MeshRenderer>();
        segment = &object.AddComponent<SigmentController>();
        segment->startMaterial = startMaterial;
        world.EndDeferAwake();
    }

    MaterialRef paintMaterial = MakeMaterial("paint", Color(0.0f, 0.0f, 1.0f, 1.0f));
    MaterialRef failMaterial = MakeMaterial("fail", Color(1.0f, 0.0f, 0.0f, 1.0f));
    GameObject* tier = nullptr;
    MeshRenderer* renderer = nullptr;
    SigmentController* segment = nullptr;
};

TEST_F(SigmentControllerTest, ShowsTheStartMaterialFromCreation)
{
    EXPECT_EQ(renderer->material, startMaterial);
    EXPECT_EQ(segment->PaintMaterial(), nullptr);
}

TEST_F(SigmentControllerTest, PaintShowsTheMaterialAndMakesItsTierTheActiveOne)
{
    segment->Paint(paintMaterial);
    EXPECT_EQ(renderer->material, paintMaterial);
    EXPECT_EQ(segment->PaintMaterial(), paintMaterial);
    EXPECT_EQ(controller->ActiveTier(), tier);
}

TEST_F(SigmentControllerTest, FlashBlinksBetweenFailAndPaint)
{
    segment->Paint(paintMaterial);
    segment->Flash(failMaterial);
    EXPECT_EQ(renderer->material, failMaterial);
    EXPECT_TRUE(segment->IsFlashing());
    Step(12);
    EXPECT_EQ(renderer->material, paintMaterial);
    Step(12);
    EXPECT_EQ(renderer->material, failMaterial);
}

TEST_F(SigmentControllerTest, PaintOnAFlashingSegmentEndsTheBlinking)
{
    segment->Paint(paintMaterial);
    segment->Flash(failMaterial);
    Step(5);
    MaterialRef newPaint = MakeMaterial("newPaint", Color(0.0f, 1.0f, 0.0f, 1.0f));

    segment->Paint(newPaint);

    EXPECT_EQ(renderer->material, newPaint);
    EXPECT_FALSE(segment->IsFlashing());
    Step(60);
    EXPECT_EQ(renderer->material, newPaint);
}

// Frames after Flash: 5 is in the fail half of the period, 17 in the paint half.
class SigmentStopTest : public SigmentControllerTest, public ::testing::WithParamInterface<int>
{};

TEST_P(SigmentStopTest, StopFlashingLeavesThePaintShowing)
{
    segment->Paint(paintMaterial);
    segment->Flash(failMaterial);
    Step(GetParam());

    segment->StopFlashing();

    EXPECT_EQ(renderer->material, paintMaterial);
    EXPECT_FALSE(segment->IsFlashing());
    Step(60);
    EXPECT_EQ(renderer->material, paintMaterial);
}

INSTANTIATE_TEST_SUITE_P(HalvesOfThePeriod, SigmentStopTest, ::testing::Values(5, 17));

TEST_F(SigmentControllerTest, FlashAgainWhileBlinkingLeavesOneBlinkingThatStopStops)
{
    segment->Paint(paintMaterial);
    segment->Flash(failMaterial);
    Step(3);
    MaterialRef secondFail = MakeMaterial("secondFail", Color(1.0f, 1.0f, 0.0f, 1.0f));

    segment->Flash(secondFail);
    EXPECT_EQ(renderer->material, secondFail);
    segment->StopFlashing();

    Step(60);
    EXPECT_EQ(renderer->material, paintMaterial);
}

TEST_F(SigmentControllerTest, GameControllerStopsTheFailedSegmentAfterAContinue)
{
    segment->Paint(paintMaterial);
    segment->Flash(failMaterial);
    Step(3);

    controller->StopFailureFlashing();

    EXPECT_FALSE(segment->IsFlashing());
    EXPECT_EQ(renderer->material, paintMaterial);
}

TEST_F(SigmentControllerTest, SegmentWithoutARendererLogsAndStillTakesPaint)
{
    Log::StartCapture();
    SigmentController& bare =
        GameObject::Create("Bare", &tier->GetTransform()).AddComponent<SigmentController>();
    EXPECT_TRUE(Log::CapturedContains("has no MeshRenderer"));
    Log::StopCapture();

    bare.Paint(paintMaterial);
    bare.Flash(failMaterial);
    Step(30);
    bare.StopFlashing();
    EXPECT_EQ(bare.PaintMaterial(), paintMaterial);
}

}  // namespace
}  // namespace spinshot::test
