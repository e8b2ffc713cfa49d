#include "tests/game/shooting/ShootingScene.h"

#include "engine/ui/RectTransform.h"

namespace spinshot::testing_shooting {
namespace {

class TapTest : public ShootingScene
{
protected:
    TapTest() { shooter->projectileTemplate = world.GetTemplate(kRecordedShotName); }

    // Frames of 1/60 s for about `seconds`.
    void Wait(double seconds) { Step(static_cast<int>(seconds / kFrameSeconds)); }
};

TEST_F(TapTest, PanelShownOverTheSurfaceTakesThePress)
{
    GameObject& panel = Kept("Panel");
    panel.AddComponent<RectTransform>();
    panel.AddComponent<Canvas>().sortOrder = 1;

    input.Press(0, kScreenCentre);
    Wait(1.5);

    EXPECT_TRUE(shots.empty());
    EXPECT_TRUE(startScreen->interactable);
}

TEST_F(TapTest, APanelThatComesOverAHeldPressEndsIt)
{
    input.Press(0, kScreenCentre);
    Wait(0.5);
    ASSERT_EQ(shots.size(), 1u);
    GameObject& panel = Kept("Panel");
    panel.AddComponent<RectTransform>();
    panel.AddComponent<Canvas>().sortOrder = 1;
    Wait(0.5);
    // Gone again, the panel leaves the finger down but the press over: no shot until anew.
    panel.SetActive(false);
    Wait(2.0);
    EXPECT_EQ(shots.size(), 1u);

    input.Release(0, kScreenCentre);
    Step();
    input.Press(0, kScreenCentre);
    Step();
    EXPECT_EQ(shots.size(), 2u);
}

TEST_F(TapTest, ReleaseAwayFromTheSurfaceStillStopsFiring)
{
    // The only surface covers the left half of the screen.
    tapSurface->SetActive(false);
    GameObject& half = Kept("HalfSurface");
    half.AddComponent<RectTransform>().SetAnchorMax({0.5f, 1.0f});
    half.AddComponent<Canvas>();
    half.AddComponent<Tap>();

    input.Press(0, {100.0f, 960.0f});
    Step();
    input.Move(0, {900.0f, 960.0f});
    input.Release(0, {900.0f, 960.0f});
    Wait(2.5);

    EXPECT_EQ(shots.size(), 1u);
}

}  // namespace
}  // namespace spinshot::testing_shooting
