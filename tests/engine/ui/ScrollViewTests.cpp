#include "engine/ui/ScrollView.h"

#include "engine/ui/RectMask.h"
#include "tests/engine/ui/UIFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace spinshot::testing_ui {
namespace {

// A 1000-unit square viewport at the top left of the screen holding a row three times as
// wide: the content's x runs from 0 (first part in view) to -2000 (last part in view).
class ScrollViewTest : public UIFixture
{
protected:
    ScrollViewTest()
    {
        GameObject& viewport = Box(MakeCanvas(), "Viewport", {0, 0}, {1000, 1000}, {0, 0});
        viewport.AddComponent<RectMask>();
        view = &viewport.AddComponent<ScrollView>();
        content =
            Box(viewport, "Content", {0, 0}, {3000, 1000}, {0, 0}).GetComponent<RectTransform>();
        view->content = Handle<RectTransform>(content);
        view->vertical = false;
        view->onBeginDrag.AddListener([this] { ++beginDrags; });
        view->onEndDrag.AddListener([this] { ++endDrags; });
        Step();
    }

    float X() const { return view->ContentPosition().x; }

    // Presses at `from` and moves by `step` each frame for `frames` frames, still holding.
    void Hold(glm::vec2 from, glm::vec2 step, int frames)
    {
        input.Press(kFinger, from);
        Step();
        finger = from;
        for (int i = 0; i < frames; ++i) {
            finger += step;
            input.Move(kFinger, finger);
            Step();
        }
    }
    void Lift()
    {
        input.Release(kFinger, finger);
        Step();
    }

    ScrollView* view = nullptr;
    RectTransform* content = nullptr;
    glm::vec2 finger{0.0f};
    int beginDrags = 0;
    int endDrags = 0;
};

TEST_F(ScrollViewTest, TheContentFollowsTheFingerAlongItsAxisOnly)
{
    // The first move passes the drag threshold and begins the drag there.
    Hold({800, 500}, {-20, 30}, 6);
    EXPECT_EQ(beginDrags, 1);
    EXPECT_TRUE(view->IsDragging());
    EXPECT_FLOAT_EQ(X(), -100.0f);
    EXPECT_EQ(view->ContentPosition().y, 0.0f);

    Lift();
    EXPECT_EQ(endDrags, 1);
    EXPECT_FALSE(view->IsDragging());
}

TEST_F(ScrollViewTest, ReleasedContentCoastsAndSlowsByTheDecelerationRateEachSecond)
{
    // 10 units a frame is 600 units per second.
    Hold({900, 500}, {-10, 0}, 40);
    EXPECT_NEAR(view->Velocity().x, -600.0f, 5.0f);
    Lift();

    float speed = view->Velocity().x;
    float x = X();
    const float atRelease = x;
    ASSERT_LT(speed, -500.0f);
    const float perFrame = std::pow(view->decelerationRate, static_cast<float>(kFrameSeconds));
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        float expectedSpeed = speed * std::pow(perFrame, static_cast<float>(frame + 1));
        x += expectedSpeed * static_cast<float>(kFrameSeconds);
        ASSERT_NEAR(view->Velocity().x, expectedSpeed, 0.01f) << "frame " << frame;
        ASSERT_NEAR(X(), x, 0.05f) << "frame " << frame;
    }
    // A second later, the rate is what is left.
    EXPECT_NEAR(view->Velocity().x, speed * view->decelerationRate, 0.01f);

    // It comes to rest short of the distance the decay allows, and stays there.
    float afterASecond = X();
    Step(600);
    EXPECT_EQ(view->Velocity().x, 0.0f);
    float rest = X();
    EXPECT_LT(rest, afterASecond);
    EXPECT_GT(rest, atRelease + speed / std::log(1.0f / view->decelerationRate));
    Step(10);
    EXPECT_EQ(X(), rest);
}

TEST_F(ScrollViewTest, APressStopsTheCoasting)
{
    view->SetVelocity({-800, 0});
    Step(5);
    float x = X();
    input.Press(kFinger, {500, 500});
    Step(3);
    EXPECT_EQ(view->Velocity(), glm::vec2(0.0f));
    EXPECT_EQ(X(), x);
}

TEST_F(ScrollViewTest, WithoutInertiaTheContentStopsAtTheRelease)
{
    view->inertia = false;
    Hold({900, 500}, {-10, 0}, 20);
    Lift();
    float x = X();
    Step(30);
    EXPECT_EQ(X(), x);
    EXPECT_EQ(view->Velocity().x, 0.0f);
}

TEST_F(ScrollViewTest, PulledPastTheEdgeItGivesWayLessThenSpringsBack)
{
    // The drag begins at the first move, then pulls 200 units past the left edge; the finger
    // then holds still, so that nothing carries the content on when it lets go.
    Hold({300, 500}, {20, 0}, 11);
    Step(30);
    float stretch = X();
    // The rubber band: 1000 x (1 - 1 / (200 x 0.55 / 1000 + 1)).
    EXPECT_NEAR(stretch, 1000.0f * (1.0f - 1.0f / 1.11f), 0.01f);

    Lift();
    float previous = stretch;
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        ASSERT_LE(X(), previous) << "frame " << frame;
        ASSERT_GE(X(), 0.0f) << "frame " << frame;
        previous = X();
    }
    EXPECT_NEAR(X(), 0.0f, 0.05f);
}

TEST_F(ScrollViewTest, AFlickPastTheEndComesBackToTheEnd)
{
    view->SetContentPosition({-1900, 0});
    view->SetVelocity({-3000, 0});
    Step(120);
    EXPECT_NEAR(X(), -2000.0f, 0.01f);
    EXPECT_EQ(view->Velocity().x, 0.0f);
}

TEST_F(ScrollViewTest, ClampedContentStopsAtTheEdge)
{
    view->movementType = ScrollMovement::Clamped;
    Hold({300, 500}, {20, 0}, 11);
    EXPECT_EQ(X(), 0.0f);
    Lift();

    view->SetContentPosition({-1900, 0});
    view->SetVelocity({-3000, 0});
    Step(3);
    EXPECT_NEAR(X(), -2000.0f, 1e-3f);
}

TEST_F(ScrollViewTest, ContentAtRestIsLeftAloneAndNotLaidOutAgain)
{
    view->SetContentPosition({-700, 0});
    Step();
    int layouts = content->LayoutCount();
    Step(30);
    EXPECT_EQ(X(), -700.0f);
    EXPECT_EQ(content->LayoutCount(), layouts);
}

}  // namespace
}  // namespace spinshot::testing_ui
