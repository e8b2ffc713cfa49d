// PressSquash on a button pressed through real pointer events: down to its pressed share while
// held, back to its own scale with a small overshoot once lifted or slid off, nothing on a
// button that takes no presses, and an animated scale followed instead of fought.
#include "game/ui/PressSquash.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/core/Curve.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UIFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace spinshot::testing_ui {
namespace {

constexpr glm::vec2 kOnButton{200, 150};
constexpr glm::vec2 kOffButton{600, 600};

class PressSquashTest : public UIFixture
{
protected:
    PressSquashTest()
    {
        squash.pressedScale = 0.9f;
        squash.springFrequencyHz = 4.0f;
        squash.springDamping = 0.45f;
    }

    float Scale() const { return buttonObject.GetTransform().LocalScale().x; }

    GameObject& canvas = MakeCanvas();
    GameObject& buttonObject = Box(canvas, "Button", {100, 100}, {300, 200});
    Image& image = buttonObject.AddComponent<Image>();
    Button& button = buttonObject.AddComponent<Button>();
    PressSquash& squash = buttonObject.AddComponent<PressSquash>();
};

TEST_F(PressSquashTest, HeldItShrinksAndLiftedItSpringsBackPastItsSizeAndSettles)
{
    input.Press(kFinger, kOnButton);
    Step(30);
    EXPECT_NEAR(Scale(), 0.9f, 0.005f);
    EXPECT_TRUE(squash.Held());
    // The rect shrinks about its centre, so the press stays over it.
    EXPECT_NEAR(buttonObject.GetComponent<RectTransform>()->ScreenRect().Center().x, 200.0f, 0.01f);

    input.Release(kFinger, kOnButton);
    float largest = 0.0f;
    for (int frame = 0; frame < 90; ++frame) {
        Step();
        largest = std::max(largest, Scale());
    }
    EXPECT_GT(largest, 1.005f) << "a spring, not a fade";
    EXPECT_LT(largest, 1.06f);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_FLOAT_EQ(squash.Squash(), 1.0f);
}

TEST_F(PressSquashTest, SlidingOffReleasesIt)
{
    input.Press(kFinger, kOnButton);
    Step(10);
    input.Move(kFinger, kOffButton);
    Step(90);
    EXPECT_FALSE(squash.Held());
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    input.Release(kFinger, kOffButton);
    Step();
}

TEST_F(PressSquashTest, AButtonThatTakesNoPressesStaysStill)
{
    button.interactable = false;
    input.Press(kFinger, kOnButton);
    Step(10);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_FALSE(squash.Held());
    input.Release(kFinger, kOnButton);
    Step();
}

TEST_F(PressSquashTest, SwitchedOffMidPressItComesBackAtItsOwnScale)
{
    buttonObject.GetTransform().SetLocalScale(glm::vec3(2.0f));
    input.Press(kFinger, kOnButton);
    Step(10);
    ASSERT_LT(Scale(), 2.0f);
    buttonObject.SetActive(false);
    EXPECT_EQ(buttonObject.GetTransform().LocalScale(), glm::vec3(2.0f));
}

// A breathing button (an Animator on its scale, added first) squashes what the breathing
// shows, and the breathing goes on after the press.
TEST_F(PressSquashTest, AnAnimatedScaleIsSquashedNotStopped)
{
    GameObject& breathing = Box(canvas, "Breathing", {400, 100}, {500, 200});
    breathing.AddComponent<Image>();
    breathing.AddComponent<Button>();
    auto clip = std::make_shared<AnimationClip>("Breathe", 1.0f, true);
    clip->Animate("", AnimatedProperty::Scale, Curve::Constant(1.2f));
    breathing.AddComponent<Animator>().AddState("Breathe", clip);
    PressSquash& held = breathing.AddComponent<PressSquash>();
    Step();
    ASSERT_FLOAT_EQ(breathing.GetTransform().LocalScale().x, 1.2f);

    input.Press(kFinger, {450, 150});
    Step(30);
    EXPECT_NEAR(breathing.GetTransform().LocalScale().x, 1.2f * 0.9f, 0.01f);
    input.Release(kFinger, {450, 150});
    Step(90);
    EXPECT_FLOAT_EQ(held.Squash(), 1.0f);
    EXPECT_FLOAT_EQ(breathing.GetTransform().LocalScale().x, 1.2f);
}

}  // namespace
}  // namespace spinshot::testing_ui
