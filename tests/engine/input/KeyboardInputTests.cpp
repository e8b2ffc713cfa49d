// The keyboard queue: keys pushed between frames become the next frame's events, a key counts
// as gone down only in the frame it went from up to down, and the queue answers only while it
// is the world's keyboard.
#include "engine/input/KeyboardInput.h"

#include "tests/common/WorldFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace spinshot {
namespace {

// What is pushed before one frame, and what that frame must answer for the space key.
struct KeyFrame
{
    std::vector<KeyEvent> pushed;
    bool down;  // GetKeyDown
    bool held;  // GetKey
    bool up;    // GetKeyUp
};

struct KeyScript
{
    const char* name;
    std::vector<KeyFrame> frames;
};

constexpr KeyEvent kSpaceDown{KeyAction::Down, Key::Space};
constexpr KeyEvent kSpaceUp{KeyAction::Up, Key::Space};

class KeyboardInputScript : public WorldFixture, public testing::WithParamInterface<KeyScript>
{
protected:
    KeyboardInput keys{world};
};

TEST_P(KeyboardInputScript, SpaceGoesDownOnlyInTheFrameOfThePress)
{
    const std::vector<KeyFrame>& frames = GetParam().frames;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        for (const KeyEvent& event : frames[i].pushed)
            keys.Push(event);
        Step();
        SCOPED_TRACE("frame " + std::to_string(i));
        EXPECT_EQ(keys.GetKeyDown(Key::Space), frames[i].down);
        EXPECT_EQ(keys.GetKey(Key::Space), frames[i].held);
        EXPECT_EQ(keys.GetKeyUp(Key::Space), frames[i].up);
        EXPECT_EQ(keys.FrameEvents().size(), frames[i].pushed.size());
        EXPECT_FALSE(keys.GetKeyDown(Key::Enter)) << "other keys stay up";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Frames, KeyboardInputScript,
    testing::Values(
        KeyScript{"PressThenRelease",
                  {{{kSpaceDown}, true, true, false},
                   {{}, false, true, false},
                   {{kSpaceUp}, false, false, true},
                   {{}, false, false, false}}},
        KeyScript{"HeldForFramesCountsOnce",
                  {{{kSpaceDown}, true, true, false},
                   {{}, false, true, false},
                   {{}, false, true, false},
                   {{}, false, true, false}}},
        // A platform that repeats the down of a held key does not make a second press.
        KeyScript{"DownAgainWhileHeld",
                  {{{kSpaceDown}, true, true, false}, {{kSpaceDown}, false, true, false}}},
        // A tap shorter than a frame still counts as a press.
        KeyScript{"PressAndReleaseInOneFrame",
                  {{{kSpaceDown, kSpaceUp}, true, false, true}, {{}, false, false, false}}},
        KeyScript{"PressAgainAfterRelease",
                  {{{kSpaceDown}, true, true, false},
                   {{kSpaceUp}, false, false, true},
                   {{kSpaceDown}, true, true, false}}},
        KeyScript{"ReleaseWithoutPress", {{{kSpaceUp}, false, false, false}}},
        KeyScript{"OtherKey", {{{{KeyAction::Down, Key::ArrowDown}}, false, false, false}}}),
    [](const testing::TestParamInfo<KeyScript>& info) { return info.param.name; });

// Presses Enter in its first Update, as a script would, and notes each frame's answer.
class EnterPresser final : public Component
{
public:
    KeyboardInput* keys = nullptr;
    std::vector<bool> seenDown;

    void Update() override
    {
        seenDown.push_back(keys->GetKeyDown(Key::Enter));
        if (seenDown.size() == 1)
            keys->Press(Key::Enter);
    }
};

class KeyboardInputTest : public WorldFixture
{};

TEST_F(KeyboardInputTest, KeysPushedDuringAFrameWaitForTheNext)
{
    KeyboardInput keys(world);
    EnterPresser& presser = world.CreateObject("Presser").AddComponent<EnterPresser>();
    presser.keys = &keys;
    Step(3);
    EXPECT_EQ(presser.seenDown, (std::vector<bool>{false, true, false}));
}

TEST_F(KeyboardInputTest, IsTheWorldsKeyboardWhileItLives)
{
    EXPECT_EQ(KeyboardInput::Current(), nullptr);
    {
        KeyboardInput keys(world);
        EXPECT_EQ(KeyboardInput::Current(), &keys);
        EXPECT_EQ(world.Service<KeyboardInput>(), &keys);
    }
    EXPECT_EQ(KeyboardInput::Current(), nullptr);
    Step();  // the gone queue's frame hook does nothing
}

}  // namespace
}  // namespace spinshot
