// FPSDisplay: a label in the top-left corner, or right of the element it is told to keep
// beside, 2 % of the screen's height in whole pixels, white over a dark outline, showing an
// average of the real frame time that starts at 0 and settles, with no rate before a frame
// took any time.
#include "game/ui/FPSDisplay.h"

#include "engine/input/PointerInput.h"
#include "engine/time/Time.h"
#include "engine/ui/ImmediateLabels.h"
#include "engine/ui/RectTransform.h"
#include "tests/common/WorldFixture.h"

#include <gtest/gtest.h>

#include <cmath>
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

    // The outline's four copies, then the text itself over them.
    auto labels = ImmediateLabels::ThisFrame();
    ASSERT_EQ(labels.size(), 5u);
    const ImmediateLabel& text = labels.back();
    EXPECT_EQ(text.position, glm::vec2(0.0f, 0.0f));
    EXPECT_EQ(text.fontSize, GetParam().size);
    EXPECT_EQ(text.color, Color(1.0f));
    for (std::size_t k = 0; k + 1 < labels.size(); ++k) {
        EXPECT_EQ(labels[k].text, text.text);
        EXPECT_EQ(labels[k].fontSize, text.fontSize);
        EXPECT_LT(labels[k].color.r + labels[k].color.g + labels[k].color.b, 0.1f) << "dark";
        glm::vec2 offset = labels[k].position - text.position;
        EXPECT_GE(std::abs(offset.x), 1.0f);
        EXPECT_GE(std::abs(offset.y), 1.0f);
    }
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
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.back().text, GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, FPSDisplayText,
    testing::Values(
        // The average starts at 0: a tenth of the first frame, then 0.19 of it.
        TextCase{"FirstFrame", 1.0 / 60.0, 1, 1.0f, "1.7 ms\n600 fps"},
        TextCase{"SecondFrame", 1.0 / 60.0, 2, 1.0f, "3.2 ms\n316 fps"},
        TextCase{"Settled60", 1.0 / 60.0, 300, 1.0f, "16.7 ms\n60 fps"},
        TextCase{"Settled30", 1.0 / 30.0, 300, 1.0f, "33.3 ms\n30 fps"},
        // Real time, whatever the game's time scale.
        TextCase{"SlowMotion", 1.0 / 60.0, 300, 0.25f, "16.7 ms\n60 fps"},
        // Frames of no length leave the average at 0: no rate yet, rather than "inf".
        TextCase{"ZeroLengthFrames", 0.0, 3, 1.0f, "0.0 ms\n-- fps"}),
    [](const testing::TestParamInfo<TextCase>& info) { return info.param.name; });

TEST_F(FPSDisplayTest, ANamedElementKeepsTheLabelBesideIt)
{
    GameObject& toggle = world.CreateObject("Toggle");
    RectTransform& rect = toggle.AddComponent<RectTransform>();
    rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect.SetOffsetMin({32.0f, 32.0f});
    rect.SetOffsetMax({152.0f, 152.0f});
    FPSDisplay& display = world.CreateObject("FPSDisplay").AddComponent<FPSDisplay>();
    display.besideRect = Handle<RectTransform>(rect);
    Step();
    auto labels = ImmediateLabels::ThisFrame();
    ASSERT_FALSE(labels.empty());
    Rect beside = rect.ScreenRect();
    EXPECT_GT(labels.back().position.x, beside.max.x);
    EXPECT_EQ(labels.back().position.y, beside.min.y);
    for (const ImmediateLabel& label : labels)
        EXPECT_GT(label.position.x, beside.max.x) << "the outline too";
}

}  // namespace
}  // namespace spinshot
