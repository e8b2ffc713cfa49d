#include "engine/ui/Button.h"

#include "engine/ui/Image.h"
#include "engine/ui/PanelGroup.h"
#include "tests/engine/ui/UIFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace spinshot::testing_ui {
namespace {

void ExpectColor(const Color& actual, const Color& expected)
{
    for (int channel = 0; channel < 4; ++channel)
        EXPECT_NEAR(actual[channel], expected[channel], 1e-4f) << "channel " << channel;
}

// A button with an image in the middle of a panel.
class ButtonTest : public UIFixture
{
protected:
    ButtonTest()
    {
        GameObject& object = Box(*panel, "Button", {100, 100}, {300, 200});
        image = &object.AddComponent<Image>();
        button = &object.AddComponent<Button>();
        button->colors.fadeDurationSeconds = 0.0f;
        button->onClick.AddListener([this] { ++clicks; });
    }

    GameObject& canvas = MakeCanvas();
    GameObject* panel = &Box(canvas, "Panel", {0, 0}, {1080, 1920});
    Image* image = nullptr;
    Button* button = nullptr;
    int clicks = 0;
    static constexpr glm::vec2 kOnButton{200, 150};
    static constexpr glm::vec2 kOffButton{600, 600};
};

TEST_F(ButtonTest, RemovingCodeListenersKeepsTheScenesWiring)
{
    int sceneClicks = 0;
    button->onClick.AddSceneListener([&] { ++sceneClicks; });
    Tap(kOnButton);
    EXPECT_EQ(sceneClicks, 1);
    EXPECT_EQ(clicks, 1);

    button->onClick.RemoveAllListeners();
    int replacement = 0;
    button->onClick.AddListener([&] { ++replacement; });
    Tap(kOnButton);
    EXPECT_EQ(sceneClicks, 2);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(replacement, 1);
}

TEST_F(ButtonTest, APressReleasedElsewhereIsNoClick)
{
    input.Press(kFinger, kOnButton);
    Step();
    input.Move(kFinger, kOffButton);
    input.Release(kFinger, kOffButton);
    Step();
    EXPECT_EQ(clicks, 0);
}

struct InteractableCase
{
    const char* name;
    bool buttonFlag;
    bool panelGroup;       // the panel carries a non-interactable group
    bool ownGroupIgnores;  // the button carries a group that ignores the ones above
    bool clicks;
};

class ButtonInteractableTest : public ButtonTest,
                               public testing::WithParamInterface<InteractableCase>
{};

TEST_P(ButtonInteractableTest, ClicksOnlyWhenItAndTheGroupsAboveAllow)
{
    const InteractableCase& c = GetParam();
    button->interactable = c.buttonFlag;
    if (c.panelGroup)
        panel->AddComponent<PanelGroup>().interactable = false;
    if (c.ownGroupIgnores)
        button->GetGameObject().AddComponent<PanelGroup>().ignoreParentGroups = true;

    Tap(kOnButton);

    EXPECT_EQ(clicks, c.clicks ? 1 : 0);
    EXPECT_EQ(button->IsInteractable(), c.clicks);
    EXPECT_EQ(button->CurrentState() == SelectionState::Disabled, !c.clicks);
}

INSTANTIATE_TEST_SUITE_P(
    Flags, ButtonInteractableTest,
    testing::Values(InteractableCase{"Interactable", true, false, false, true},
                    InteractableCase{"OwnFlagOff", false, false, false, false},
                    InteractableCase{"GroupAboveOff", true, true, false, false},
                    InteractableCase{"OwnGroupIgnoresTheOneAbove", true, true, true, true},
                    InteractableCase{"OwnFlagOffUnderAnIgnoringGroup", false, true, true, false}),
    [](const auto& info) { return info.param.name; });

TEST_F(ButtonTest, ColourTintFollowsTheState)
{
    button->colors.colorMultiplier = 0.5f;
    auto tint = [&](const Color& state) { return state * 0.5f; };
    input.Move(kMousePointerId, kOnButton);
    Step();
    EXPECT_EQ(button->CurrentState(), SelectionState::Highlighted);
    EXPECT_EQ(image->tint, tint(button->colors.highlightedColor));

    input.Press(kMousePointerId, kOnButton);
    Step();
    EXPECT_EQ(image->tint, tint(button->colors.pressedColor));
    // Slid off while down: no longer pressed, and not over it either.
    input.Move(kMousePointerId, kOffButton);
    Step();
    EXPECT_EQ(image->tint, tint(button->colors.normalColor));
    input.Move(kMousePointerId, kOnButton);
    input.Release(kMousePointerId, kOnButton);
    Step();
    EXPECT_EQ(image->tint, tint(button->colors.highlightedColor));

    panel->AddComponent<PanelGroup>().interactable = false;
    Step();
    EXPECT_EQ(image->tint, tint(button->colors.disabledColor));
    // The image's own colour is left alone; the draw list multiplies the two.
    EXPECT_EQ(image->color, Color(1.0f));
}

TEST_F(ButtonTest, TheTintFadesOverTheDurationInRealTime)
{
    button->colors.fadeDurationSeconds = 0.1f;
    Step();
    input.Press(kFinger, kOnButton);
    Step(1, 0.05);
    ExpectColor(image->tint,
                glm::mix(button->colors.normalColor, button->colors.pressedColor, 0.5f));
    Step(1, 0.05);
    ExpectColor(image->tint, button->colors.pressedColor);
    Step(3, 0.05);
    ExpectColor(image->tint, button->colors.pressedColor);
}

TEST_F(ButtonTest, SpriteSwapShowsEachStatesSpriteOrTheImagesOwn)
{
    image->sprite = "plain";
    button->transition = ButtonTransition::SpriteSwap;
    button->spriteState.pressedSprite = "sunk";
    button->spriteState.disabledSprite = "grey";
    Step();

    input.Move(kMousePointerId, kOnButton);
    Step();
    EXPECT_EQ(image->ShownSprite(), "plain");  // no highlighted sprite given
    input.Press(kMousePointerId, kOnButton);
    Step();
    EXPECT_EQ(image->ShownSprite(), "sunk");
    button->interactable = false;
    Step();
    EXPECT_EQ(image->ShownSprite(), "grey");
    button->interactable = true;
    input.Release(kMousePointerId, kOnButton);
    input.Move(kMousePointerId, kOffButton);
    Step();
    EXPECT_EQ(image->ShownSprite(), "plain");
    EXPECT_EQ(image->tint, Color(1.0f));
}

TEST_F(ButtonTest, AnimationTransitionNamesTheTriggerOfEachNewState)
{
    std::vector<std::string> triggers;
    button->transition = ButtonTransition::Animation;
    button->animationTriggers.pressedTrigger = "Sink";
    button->onAnimationTrigger.AddListener(
        [&](const std::string& trigger) { triggers.push_back(trigger); });

    Tap(kOnButton);

    EXPECT_THAT(triggers, testing::ElementsAre("Highlighted", "Sink", "Highlighted", "Normal"));
}

}  // namespace
}  // namespace spinshot::testing_ui
