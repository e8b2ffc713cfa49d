// The keys' and pads' focus over a grid of buttons on a 1080 x 1920 screen (canvas units are
// pixels): arrows move to the button ahead, a panel over the grid takes the focus and gives it
// back, Enter and A press through the event system, Backspace and B press the back button,
// without a focused button Enter and the Up arrow press the KeyPressSurface, and the ring
// follows the focus while the keys are in use.
#include "engine/ui/FocusNavigator.h"

#include "engine/input/GamepadInput.h"
#include "engine/input/KeyboardInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusHint.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyPressSurface.h"
#include "tests/engine/ui/UIFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace spinshot {
namespace {

using testing_ui::pointerLog;
using testing_ui::PressRecorder;

constexpr float kHalf = 80.0f;
constexpr float kColumns[] = {200.0f, 540.0f, 880.0f};
constexpr float kRows[] = {400.0f, 800.0f, 1200.0f};

std::string NameOf(int row, int column)
{
    return "R" + std::to_string(row) + "C" + std::to_string(column);
}

class FocusNavigatorTest : public testing_ui::UIFixture
{
protected:
    FocusNavigatorTest()
    {
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column) {
                glm::vec2 centre{kColumns[column], kRows[row]};
                buttons[NameOf(row, column)] = &AddButton(canvas, NameOf(row, column), centre);
            }
    }

    Button& AddButton(GameObject& parent, const std::string& name, glm::vec2 centre,
                      float half = kHalf)
    {
        GameObject& object = Box(parent, name, centre - half, centre + half);
        object.AddComponent<Image>().shape = ImageShape::RoundedRectangle;
        Button& button = object.AddComponent<Button>();
        button.onClick.AddListener([this, name] { clicks.push_back(name); });
        return button;
    }

    FocusHint& Hint(const std::string& name)
    {
        return buttons.at(name)->GetGameObject().AddComponent<FocusHint>();
    }

    std::string Focused() const
    {
        const GameObject* focused = focus.Focused();
        return focused != nullptr ? focused->name : "none";
    }

    void Stroke(Key key)
    {
        keys.Press(key);
        Step();
        keys.Release(key);
        Step();
    }

    GameObject& canvas = MakeCanvas();
    std::map<std::string, Button*> buttons;
    std::vector<std::string> clicks;
    KeyboardInput keys{world};
    GamepadInput pads{world};
    FocusNavigator focus{world, eventSystem, input};
};

struct MoveCase
{
    const char* name;
    const char* start;  // the button hinted first
    std::vector<Key> arrows;
    const char* ends;
};

class FocusNavigatorMoves : public FocusNavigatorTest, public testing::WithParamInterface<MoveCase>
{};

// The first arrow shows the ring where the focus starts; each one after it moves.
TEST_P(FocusNavigatorMoves, ArrowsGoToTheButtonAhead)
{
    Hint(GetParam().start).first = true;
    Stroke(Key::ArrowDown);
    ASSERT_EQ(Focused(), GetParam().start);
    for (spinshot::Key arrow : GetParam().arrows)
        Stroke(arrow);
    EXPECT_EQ(Focused(), GetParam().ends);
    EXPECT_TRUE(clicks.empty()) << "moving presses nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Grid, FocusNavigatorMoves,
    testing::Values(MoveCase{"Up", "R1C1", {Key::ArrowUp}, "R0C1"},
                    MoveCase{"Down", "R1C1", {Key::ArrowDown}, "R2C1"},
                    MoveCase{"Left", "R1C1", {Key::ArrowLeft}, "R1C0"},
                    MoveCase{"Right", "R1C1", {Key::ArrowRight}, "R1C2"},
                    // The aligned neighbour before the nearer one off the line.
                    MoveCase{"DownTheColumn", "R0C0", {Key::ArrowDown, Key::ArrowDown}, "R2C0"},
                    // With no play to go back to, the focus stays at an edge.
                    MoveCase{"StaysAtTheEdge", "R1C2", {Key::ArrowRight}, "R1C2"},
                    MoveCase{"RoundTheGrid",
                             "R0C0",
                             {Key::ArrowRight, Key::ArrowRight, Key::ArrowDown, Key::ArrowLeft,
                              Key::ArrowDown},
                             "R2C1"}),
    [](const testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

TEST_F(FocusNavigatorTest, WithoutAHintTheTopLeftButtonTakesTheFocus)
{
    Stroke(Key::ArrowRight);
    EXPECT_EQ(Focused(), "R0C0");
    ASSERT_TRUE(focus.RingShown());
}

// A dimmed panel over the grid: the grid's buttons are out of reach until it goes.
TEST_F(FocusNavigatorTest, APanelOverTheGridTakesTheFocusAndGivesItBack)
{
    Hint("R2C2").first = true;
    Stroke(Key::ArrowDown);
    ASSERT_EQ(Focused(), "R2C2");
    GameObject& panel = Box(canvas, "Panel", {0.0f, 0.0f}, {1080.0f, 1920.0f});
    Button& ok = AddButton(panel, "OK", {540.0f, 1600.0f});
    Button& cancel = AddButton(panel, "Cancel", {540.0f, 1750.0f});
    ok.GetGameObject().AddComponent<FocusHint>().first = true;
    cancel.GetGameObject().AddComponent<FocusHint>().back = true;
    Step();
    EXPECT_EQ(Focused(), "OK");
    Stroke(Key::ArrowUp);
    EXPECT_EQ(Focused(), "OK") << "nothing of the grid is reachable above it";
    Stroke(Key::ArrowDown);
    EXPECT_EQ(Focused(), "Cancel");
    Stroke(Key::Backspace);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Cancel"}));
    panel.SetActive(false);
    Step();
    // Back to the grid, on its first.
    EXPECT_EQ(Focused(), "R2C2");
}

// Enter holds the button pressed as a finger would, and clicks it when let go.
TEST_F(FocusNavigatorTest, EnterPressesTheFocusedButtonThroughTheEventSystem)
{
    Hint("R1C1").first = true;
    keys.Press(Key::Enter);
    Step();
    Button& pressed = *buttons.at("R1C1");
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(pressed.CurrentState(), SelectionState::Pressed);
    keys.Release(Key::Enter);
    Step();
    EXPECT_EQ(clicks, (std::vector<std::string>{"R1C1"}));
    EXPECT_TRUE(focus.RingShown()) << "a key press brings the ring";
}

TEST_F(FocusNavigatorTest, AnArrowWhileEnterIsHeldLetsTheButtonGoWithoutAClick)
{
    Hint("R1C1").first = true;
    Stroke(Key::ArrowLeft);
    keys.Press(Key::Enter);
    Step();
    Stroke(Key::ArrowRight);
    keys.Release(Key::Enter);
    Step();
    EXPECT_EQ(Focused(), "R1C2");
    EXPECT_TRUE(clicks.empty());
    EXPECT_NE(buttons.at("R1C1")->CurrentState(), SelectionState::Pressed);
}

TEST_F(FocusNavigatorTest, APadMovesWithItsDpadPressesWithAAndBacksOutWithB)
{
    Hint("R0C0").first = true;
    Hint("R2C2").back = true;
    pads.Press(PadButton::DpadRight);
    Step();
    pads.Release(PadButton::DpadRight);
    pads.Press(PadButton::DpadRight, 2);  // a second controller
    Step();
    EXPECT_EQ(Focused(), "R0C1");
    pads.Press(PadButton::A, 2);
    Step();
    pads.Release(PadButton::A, 2);
    pads.Press(PadButton::B);
    Step();
    EXPECT_EQ(clicks, (std::vector<std::string>{"R0C1", "R2C2"}));
}

// The ring stands around the focused element, thickness and margin as the style says, and goes
// when a pointer is used.
TEST_F(FocusNavigatorTest, TheRingFollowsTheFocusUntilAPointerMoves)
{
    Hint("R1C1").first = true;
    Stroke(Key::ArrowDown);
    std::optional<Rect> ring = focus.RingRect();
    ASSERT_TRUE(ring);
    FocusRingStyle style;
    EXPECT_FLOAT_EQ(ring->min.x, kColumns[1] - kHalf - style.margin);
    EXPECT_FLOAT_EQ(ring->max.y, kRows[1] + kHalf + style.margin);
    Stroke(Key::ArrowRight);
    ASSERT_TRUE(focus.RingRect());
    EXPECT_FLOAT_EQ(focus.RingRect()->Center().x, kColumns[2]);
    input.Move(kMousePointerId, {10.0f, 10.0f});
    Step();
    EXPECT_FALSE(focus.RingShown());
    EXPECT_EQ(Focused(), "R1C2") << "the focus stays for the next key";
}

// The play: a surface under the buttons that the keys press without a focused button.
class FocusNavigatorSurfaceTest : public FocusNavigatorTest
{
protected:
    FocusNavigatorSurfaceTest()
    {
        // Under the grid, on a canvas drawn first.
        play.GetComponent<Canvas>()->sortOrder = -1;
        // Below the grid's last row, where no button covers it.
        surface.AddComponent<KeyPressSurface>().pressPoint = {0.5f, 0.9f};
        surface.AddComponent<PressRecorder>();
        Step();
    }

    GameObject& play = MakeCanvas("Play");
    GameObject& surface = Box(play, "Surface", {0.0f, 0.0f}, {1080.0f, 1920.0f});
};

TEST_F(FocusNavigatorSurfaceTest, EnterAndUpPressThePlayForAsLongAsTheyAreHeld)
{
    for (spinshot::Key key : {Key::Enter, Key::ArrowUp}) {
        pointerLog.clear();
        keys.Press(key);
        Step(30);
        EXPECT_EQ(pointerLog, (std::vector<std::string>{"Surface.Enter", "Surface.Down"}));
        keys.Release(key);
        Step();
        EXPECT_EQ(pointerLog.back(), "Surface.Exit");
        EXPECT_EQ(Focused(), "none");
    }
    EXPECT_TRUE(clicks.empty());
}

// Onto the buttons with an arrow and back to the play past the last one.
TEST_F(FocusNavigatorSurfaceTest, LeavingTheButtonsGivesTheKeysBackToThePlay)
{
    Stroke(Key::ArrowDown);
    ASSERT_NE(Focused(), "none");
    for (int i = 0; i < 4 && Focused() != "none"; ++i)
        Stroke(Key::ArrowDown);
    EXPECT_EQ(Focused(), "none");
    EXPECT_FALSE(focus.RingShown());
    pointerLog.clear();
    Stroke(Key::Enter);
    EXPECT_EQ(pointerLog.front(), "Surface.Enter");
    EXPECT_TRUE(clicks.empty());
}

// A panel over the play takes the keys; once it goes, Enter presses the play again.
TEST_F(FocusNavigatorSurfaceTest, APanelOverThePlayTakesTheKeysUntilItGoes)
{
    GameObject& panel = Box(canvas, "Panel", {0.0f, 0.0f}, {1080.0f, 1920.0f});
    AddButton(panel, "Next", {540.0f, 1500.0f});
    Stroke(Key::Enter);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Next"}));
    panel.SetActive(false);
    pointerLog.clear();
    Stroke(Key::Enter);
    EXPECT_EQ(Focused(), "none");
    EXPECT_EQ(pointerLog.front(), "Surface.Enter");
}

}  // namespace
}  // namespace spinshot
