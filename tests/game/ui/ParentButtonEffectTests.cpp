// The press effect on a button's child graphic, driven by real pointer events: the pressed and
// highlighted colours of a tint button laid over the icon's own colour as its tint, the offset of a
// sprite-swap button (once per press, undone once, at the exit when the finger slides off), nothing
// on a button that is not interactable, the relay it wires, the graphic it picks and the dimming it
// keeps in step.
#include "game/ui/ParentButtonEffect.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/PointerEventRelay.h"
#include "engine/ui/Text.h"
#include "game/scenes/UiBuilder.h"
#include "tests/engine/ui/UIFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace spinshot::testing_ui {
namespace {

const Color kIconColor{1.0f, 1.0f, 1.0f, 1.0f};
const Color kPressedColor{0.2f, 0.4f, 0.6f, 1.0f};
const Color kHighlightedColor{0.9f, 0.8f, 0.7f, 1.0f};
constexpr glm::vec2 kIconAt{10.0f, 20.0f};
constexpr glm::vec2 kPressOffset{0.0f, 6.0f};
constexpr glm::vec2 kOnButton{200, 150};
constexpr glm::vec2 kOffButton{600, 600};
constexpr int kSecondFinger = 2;

// A button of 200 x 100 on a canvas with an icon image in it.
class ParentButtonEffectTest : public UIFixture
{
protected:
    ParentButtonEffectTest()
    {
        button.colors.pressedColor = kPressedColor;
        button.colors.highlightedColor = kHighlightedColor;
        button.colors.fadeDurationSeconds = 0.0f;
        button.onClick.AddListener([this] { ++clicks; });
        iconRect.SetAnchoredPosition(kIconAt);
        icon.color = kIconColor;
    }

    // A graphic object under `parent` filling it, raycast target until the effect starts.
    GameObject& Graphic(GameObject& parent, const std::string& name)
    {
        GameObject& object = GameObject::Create(name, &parent.GetTransform());
        RectTransform& rect = object.AddComponent<RectTransform>();
        rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        rect.raycastTarget = true;
        return object;
    }

    GameObject& canvas = MakeCanvas();
    GameObject& buttonObject = Box(canvas, "Button", {100, 100}, {300, 200});
    Image& buttonImage = buttonObject.AddComponent<Image>();
    Button& button = buttonObject.AddComponent<Button>();
    GameObject& iconObject = Graphic(buttonObject, "Icon");
    RectTransform& iconRect = *iconObject.GetComponent<RectTransform>();
    Image& icon = iconObject.AddComponent<Image>();
    ParentButtonEffect& effect = UiBuilder::PressEffect(iconObject, button);
    int clicks = 0;
};

void ExpectColor(const Color& actual, const Color& expected)
{
    for (int channel = 0; channel < 4; ++channel)
        EXPECT_NEAR(actual[channel], expected[channel], 1e-6f) << "channel " << channel;
}

// What the icon shows at a moment of a press.
enum class Look
{
    Untouched,    // its own colour, untinted, at its own place
    Pressed,      // its own colour under the button's pressed colour as tint
    Highlighted,  // its own colour under the button's highlighted colour as tint
    Moved,        // its own colour, untinted, moved by pressOffset
};

// How the finger goes: down, then the middle step, then up.
enum class Middle
{
    Nothing,
    SlideOff,          // the finger leaves the button before it lifts
    SecondFingerDown,  // another finger presses the button too, and lifts after the first
    ButtonTurnedOff,   // the button stops being interactable during the press
};

struct PressCase
{
    const char* name;
    ButtonTransition transition;
    bool interactable;
    Middle middle;
    Look afterDown;
    Look afterMiddle;
    Look afterUp;
};

class ParentButtonEffectPress : public ParentButtonEffectTest,
                                public testing::WithParamInterface<PressCase>
{
protected:
    void ExpectLook(Look look, const char* moment)
    {
        SCOPED_TRACE(moment);
        bool moved = look == Look::Moved;
        EXPECT_EQ(iconRect.AnchoredPosition(), moved ? kIconAt + kPressOffset : kIconAt);
        // The icon's own colour never changes: the press lays the button's colours over it.
        ExpectColor(icon.color, kIconColor);
        switch (look) {
        case Look::Untouched:
        case Look::Moved:
            ExpectColor(icon.tint, Color(1.0f));
            break;
        case Look::Pressed:
            ExpectColor(icon.tint, kPressedColor);
            break;
        case Look::Highlighted:
            ExpectColor(icon.tint, kHighlightedColor);
            break;
        }
    }
};

TEST_P(ParentButtonEffectPress, TheIconFollowsTheButton)
{
    const PressCase& c = GetParam();
    button.transition = c.transition;
    button.interactable = c.interactable;
    effect.pressOffset = kPressOffset;
    Step();

    input.Press(kFinger, kOnButton);
    Step();
    ExpectLook(c.afterDown, "after the press");

    switch (c.middle) {
    case Middle::Nothing:
        break;
    case Middle::SlideOff:
        input.Move(kFinger, kOffButton);
        break;
    case Middle::SecondFingerDown:
        input.Press(kSecondFinger, kOnButton);
        break;
    case Middle::ButtonTurnedOff:
        button.interactable = false;
        break;
    }
    Step();
    ExpectLook(c.afterMiddle, "after the middle step");

    input.Release(kFinger, c.middle == Middle::SlideOff ? kOffButton : kOnButton);
    Step();
    if (c.middle == Middle::SecondFingerDown) {
        input.Release(kSecondFinger, kOnButton);
        Step();
    }
    ExpectLook(c.afterUp, "after the release");
    EXPECT_FALSE(effect.Pressed());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParentButtonEffectPress,
    testing::Values(
        // Release shows the highlighted colour, not the icon's own.
        PressCase{"TintPressAndRelease", ButtonTransition::ColorTint, true, Middle::Nothing,
                  Look::Pressed, Look::Pressed, Look::Highlighted},
        PressCase{"TintSlideOffEndsAtTheExit", ButtonTransition::ColorTint, true, Middle::SlideOff,
                  Look::Pressed, Look::Highlighted, Look::Highlighted},
        PressCase{"SwapPressAndRelease", ButtonTransition::SpriteSwap, true, Middle::Nothing,
                  Look::Moved, Look::Moved, Look::Untouched},
        PressCase{"SwapSecondPressDoesNotMoveTwice", ButtonTransition::SpriteSwap, true,
                  Middle::SecondFingerDown, Look::Moved, Look::Moved, Look::Untouched},
        // Moved back once, at the exit; the later release does not move it again.
        PressCase{"SwapSlideOffRestoresOnce", ButtonTransition::SpriteSwap, true, Middle::SlideOff,
                  Look::Moved, Look::Untouched, Look::Untouched},
        PressCase{"SwapButtonTurnedOffStillRestores", ButtonTransition::SpriteSwap, true,
                  Middle::ButtonTurnedOff, Look::Moved, Look::Moved, Look::Untouched},
        PressCase{"TintNotInteractable", ButtonTransition::ColorTint, false, Middle::Nothing,
                  Look::Untouched, Look::Untouched, Look::Untouched},
        PressCase{"SwapNotInteractable", ButtonTransition::SpriteSwap, false, Middle::Nothing,
                  Look::Untouched, Look::Untouched, Look::Untouched},
        PressCase{"NoTransition", ButtonTransition::None, true, Middle::Nothing, Look::Untouched,
                  Look::Untouched, Look::Untouched}),
    [](const testing::TestParamInfo<PressCase>& info) { return info.param.name; });

TEST_F(ParentButtonEffectTest, StartUpLetsPressesThroughToTheButtonAndAddsARelay)
{
    ASSERT_EQ(buttonObject.GetComponent<PointerEventRelay>(), nullptr);
    Step();
    EXPECT_EQ(effect.FoundButton(), &button);
    EXPECT_FALSE(iconRect.raycastTarget) << "the icon would take the presses";
    const PointerEventRelay* relay = buttonObject.GetComponent<PointerEventRelay>();
    ASSERT_NE(relay, nullptr);
    ASSERT_EQ(relay->Entries().size(), 3u);
    EXPECT_EQ(relay->Entries()[0].kind, PointerEventKind::Down);
    EXPECT_EQ(relay->Entries()[1].kind, PointerEventKind::Up);
    EXPECT_EQ(relay->Entries()[2].kind, PointerEventKind::Exit);

    Tap(kOnButton);
    EXPECT_EQ(clicks, 1) << "the press over the icon reaches the button";
}

TEST_F(ParentButtonEffectTest, TwoEffectsShareTheButtonsOwnRelayAndBothReact)
{
    PointerEventRelay& relay = buttonObject.AddComponent<PointerEventRelay>();
    relay.AddEntry(PointerEventKind::Click);
    GameObject& captionObject = Graphic(buttonObject, "Caption");
    Text& caption = captionObject.AddComponent<Text>();
    ParentButtonEffect& second = UiBuilder::PressEffect(captionObject, button);
    Step();

    EXPECT_EQ(buttonObject.GetComponent<PointerEventRelay>(), &relay);
    EXPECT_EQ(relay.Entries().size(), 7u) << "one scene entry and three per effect";
    EXPECT_EQ(second.Kind(), ParentButtonEffect::GraphicKind::Text);
    input.Press(kFinger, kOnButton);
    Step();
    ExpectColor(icon.tint, kPressedColor);
    ExpectColor(caption.tint, kPressedColor);
}

// The caption sits in a frame under the button: the button is the grandparent's.
TEST_F(ParentButtonEffectTest, AButtonTwoLevelsUpIsFound)
{
    GameObject& frame = Graphic(buttonObject, "Frame");
    GameObject& captionObject = Graphic(frame, "Caption");
    Text& caption = captionObject.AddComponent<Text>();
    ParentButtonEffect& deep = UiBuilder::PressEffect(captionObject, button);
    Step();
    EXPECT_EQ(deep.FoundButton(), &button);
    input.Press(kFinger, kOnButton);
    Step();
    ExpectColor(caption.tint, kPressedColor);
}

TEST_F(ParentButtonEffectTest, AnObjectWithAnImageAndALabelUsesTheImage)
{
    Text& label = iconObject.AddComponent<Text>();
    label.color = kIconColor;
    Step();
    EXPECT_EQ(effect.Kind(), ParentButtonEffect::GraphicKind::Image);
    input.Press(kFinger, kOnButton);
    Step();
    ExpectColor(icon.tint, kPressedColor);
    ExpectColor(label.tint, Color(1.0f));
}

// Nothing to follow: no button above, or nothing of its own to tint. Presses and dimming
// then touch no other graphic, and nothing fails.
TEST_F(ParentButtonEffectTest, WithoutAButtonOrAGraphicItDoesNothing)
{
    GameObject& loose = Box(canvas, "Loose", {500, 500}, {600, 600});
    Image& looseImage = loose.AddComponent<Image>();
    ParentButtonEffect& orphan = loose.AddComponent<ParentButtonEffect>();
    GameObject& bare = Graphic(buttonObject, "Bare");
    ParentButtonEffect& empty = bare.AddComponent<ParentButtonEffect>();
    empty.syncAlphaWithInteractable = true;
    empty.disabledAlpha = 0.25f;
    Step();
    EXPECT_EQ(orphan.FoundButton(), nullptr);
    Tap({550, 550});
    ExpectColor(looseImage.color, Color(1.0f));
    ExpectColor(looseImage.tint, Color(1.0f));

    button.interactable = false;
    Step();
    EXPECT_EQ(empty.FoundButton(), &button);
    EXPECT_FLOAT_EQ(buttonImage.color.a, 1.0f) << "the button's own image is not its to dim";
}

TEST_F(ParentButtonEffectTest, DimmingFollowsInteractabilityAndKeepsTheColour)
{
    const Color tinted{0.3f, 0.5f, 0.7f, 1.0f};
    icon.color = tinted;
    effect.syncAlphaWithInteractable = true;
    effect.disabledAlpha = 0.25f;
    button.interactable = false;
    Step();
    ExpectColor(icon.color, {tinted.r, tinted.g, tinted.b, 0.25f});

    button.interactable = true;
    Step();
    ExpectColor(icon.color, tinted);

    // A panel group above that turns interaction off dims it as well.
    canvas.AddComponent<PanelGroup>().interactable = false;
    Step();
    EXPECT_FLOAT_EQ(icon.color.a, 0.25f);
}

TEST_F(ParentButtonEffectTest, WithoutSyncingTheOpacityIsLeftAlone)
{
    icon.color.a = 0.6f;
    effect.disabledAlpha = 0.25f;
    button.interactable = false;
    Step(3);
    EXPECT_FLOAT_EQ(icon.color.a, 0.6f);
}

// The relay outlives the effect: its entries must not reach a destroyed one.
TEST_F(ParentButtonEffectTest, ADestroyedEffectLeavesTheButtonWorking)
{
    button.transition = ButtonTransition::SpriteSwap;
    effect.pressOffset = kPressOffset;
    Step();
    world.Destroy(iconObject);
    Step();
    Tap(kOnButton);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace spinshot::testing_ui
