// FPSDisplay: a label along the top of the screen, 2 % of the screen's height in whole
// pixels, dark blue, showing an average of the real frame time that starts at 0 and settles.
#include "game/ui/FPSDisplay.h"

#include "engine/input/PointerInput.h"
#include "engine/time/Time.h"
#include "engine/ui/ImmediateLabels.h"
#include "tests/common/WorldFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace spinshot {
namespace {

class FPSDisplayTest : public WorldFixture
{
protected:
    ~FPSDisplayTest() override { Time::SetTimeScale(1.0f); }

    PointerInput input{world, {1080.0f, 1920.0f}};
};

struct SizeCase
{
    const char* name;
    glm::vec2 screen;
    float size;  // font size and overlay height
};

class FPSDisplaySize : public FPSDisplayTest, public testing::WithParamInterface<SizeCase>
{};

TEST_P(FPSDisplaySize, TheOverlayIsTwoPercentOfTheHeight)
{
    input.SetScreenSize(GetParam().screen);
    FPSDisplay& display = world.CreateObject("FPSDisplay").AddComponent<FPSDisplay>();
    Step();
    EXPECT_EQ(display.OverlayRect(), (Rect{{0.0f, 0.0f}, {GetParam().screen.x, GetParam().size}}));
    EXPECT_EQ(display.OverlayStyle().fontSize, GetParam().size);
    EXPECT_EQ(display.OverlayStyle().horizontalAlignment, HorizontalAlignment::Left);
    EXPECT_EQ(display.OverlayStyle().verticalAlignment, VerticalAlignment::Top);

    auto labels = ImmediateLabels::ThisFrame();
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].position, glm::vec2(0.0f, 0.0f));
    EXPECT_EQ(labels[0].fontSize, GetParam().size);
    EXPECT_EQ(labels[0].color, Color(0.0f, 0.0f, 0.5f, 1.0f));
}

INSTANTIATE_TEST_SUITE_P(Screens, FPSDisplaySize,
                         testing::Values(SizeCase{"Portrait1920", {1080.0f, 1920.0f}, 38.0f},
                                         SizeCase{"Landscape1080", {1920.0f, 1080.0f}, 21.0f},
                                         // 19.2 pixels: the fraction is dropped.
                                         SizeCase{"Window960", {540.0f, 960.0f}, 19.0f}),
                         [](const testing::TestParamInfo<SizeCase>& info) {
                             return info.param.name;
                         });

struct TextCase
{
    const char* name;
    double frameSeconds;
    int frames;
    float timeScale;
    const char* text;
};

class FPSDisplayText : public FPSDisplayTest, public testing::WithParamInterface<TextCase>
{};

TEST_P(FPSDisplayText, ShowsTheAveragedRealFrameTime)
{
    Time::SetTimeScale(GetParam().timeScale);
    world.CreateObject("FPSDisplay").AddComponent<FPSDisplay>();
    Step(GetParam().frames, GetParam().frameSeconds);
    auto labels = ImmediateLabels::ThisFrame();
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].text, GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, FPSDisplayText,
    testing::Values(
        // The average starts at 0: a tenth of the first frame, then 0.19 of it.
        TextCase{"FirstFrame", 1.0 / 60.0, 1, 1.0f, "1.7 ms (600 fps)"},
        TextCase{"SecondFrame", 1.0 / 60.0, 2, 1.0f, "3.2 ms (316 fps)"},
        TextCase{"Settled60", 1.0 / 60.0, 300, 1.0f, "16.7 ms (60 fps)"},
        TextCase{"Settled30", 1.0 / 30.0, 300, 1.0f, "33.3 ms (30 fps)"},
        // Real time, whatever the game's time scale.
        TextCase{"SlowMotion", 1.0 / 60.0, 300, 0.25f, "16.7 ms (60 fps)"}),
    [](const testing::TestParamInfo<TextCase>& info) { return info.param.name; });

}  // namespace
}  // namespace spinshot
