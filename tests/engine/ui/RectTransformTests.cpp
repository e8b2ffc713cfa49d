/*
 * Checks where RectTransform places elements, in canvas units and in screen pixels, and how often
 * it computes that. Tables cover the canvas scale for several screens and then anchors, pivots and
 * sizes on three of them; single tests cover offsets, local position and local scale. The last
 * group counts layouts: a fixture reads all its rects once, changes something, reads again and
 * compares the counts, so a change must reach what depends on it and nothing else. Y grows
 * downwards throughout.
 */
#include "engine/ui/RectTransform.h"

#include "engine/ui/Canvas.h"
#include "tests/engine/ui/UIFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <ostream>
#include <string>

namespace spinshot {

// Gives failure messages both rects whole, as in (50, 120)-(250, 220), although the edges are
// compared one at a time.
std::ostream& operator<<(std::ostream& out, const Rect& rect)
{
    return out << "(" << rect.min.x << ", " << rect.min.y << ")-(" << rect.max.x << ", "
               << rect.max.y << ")";
}

namespace testing_ui {
namespace {

// Absolute, and used for canvas units and pixels alike.
constexpr float kTolerance = 1e-3f;

void ExpectRect(const Rect& actual, const Rect& expected)
{
    EXPECT_NEAR(actual.min.x, expected.min.x, kTolerance) << actual << " vs " << expected;
    EXPECT_NEAR(actual.min.y, expected.min.y, kTolerance) << actual << " vs " << expected;
    EXPECT_NEAR(actual.max.x, expected.max.x, kTolerance) << actual << " vs " << expected;
    EXPECT_NEAR(actual.max.y, expected.max.y, kTolerance) << actual << " vs " << expected;
}

// Turns canvas units into pixels. Multiplying the corners is enough because the canvas starts at
// the screen's origin, so no offset is needed.
Rect Scaled(const Rect& rect, float scale)
{
    return {rect.min * scale, rect.max * scale};
}

// ---- Canvas scale ----------------------------------------------------------------------------

struct ScaleCase
{
    const char* name;
    glm::vec2 screen;
    // 0 follows the width ratio, 1 the height ratio, and values between blend the two.
    float match;
    float scale;
};

class CanvasScaleTest : public testing::TestWithParam<ScaleCase>
{};

// The scale is widthRatio^(1 - match) x heightRatio^match. For 1536 x 2048 at 0.5 that is
// sqrt(1.4222 x 1.0667), about 1.232. A plain average would fail the landscape row: 1.7778 and
// 0.5625 average to about 1.17, but their product is 1, so the expected scale is 1.
TEST_P(CanvasScaleTest, BlendsTheWidthAndHeightRatiosInLogSpace)
{
    const ScaleCase& c = GetParam();
    EXPECT_NEAR(Canvas::ScaleFactorFor(c.screen, Canvas::kReferenceResolution, c.match), c.scale,
                1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasScaleTest,
    testing::Values(ScaleCase{"ReferenceAnyMatch", {1080, 1920}, 0.3f, 1.0f},
                    ScaleCase{"TabletMatchWidth", {1536, 2048}, 0.0f, 1536.0f / 1080.0f},
                    ScaleCase{"TabletMatchHeight", {1536, 2048}, 1.0f, 2048.0f / 1920.0f},
                    ScaleCase{"TabletHalfway",
                              {1536, 2048},
                              0.5f,
                              std::sqrt(1536.0f / 1080.0f * 2048.0f / 1920.0f)},
                    ScaleCase{"LandscapeMatchWidth", {1920, 1080}, 0.0f, 1920.0f / 1080.0f},
                    ScaleCase{"LandscapeMatchHeight", {1920, 1080}, 1.0f, 1080.0f / 1920.0f},
                    // The two ratios are reciprocal: halfway keeps the reference size.
                    ScaleCase{"LandscapeHalfway", {1920, 1080}, 0.5f, 1.0f},
                    ScaleCase{"MatchBeyondOneCountsAsOne", {1920, 1080}, 3.0f, 1080.0f / 1920.0f}),
    [](const testing::TestParamInfo<ScaleCase>& info) { return info.param.name; });

// ---- Anchors and pivots across screens -------------------------------------------------------

// Screens of a portrait phone, a 3:4 tablet and a 16:9 window. The canvas matches the
// reference width, so it is 1080 units wide and 1920, 1440 or 607.5 high.
struct Screen
{
    const char* name;
    glm::vec2 size;
    float scale;
};
// The order matters: a screen's index here also picks its column in LayoutCase::expected.
constexpr std::array<Screen, 3> kScreens{{
    {"Phone1080x1920", {1080, 1920}, 1.0f},
    {"Tablet1536x2048", {1536, 2048}, 1536.0f / 1080.0f},
    {"Landscape1920x1080", {1920, 1080}, 1920.0f / 1080.0f},
}};

// An element inside a panel inset 40 units from the sides and 100 from top and bottom of the
// canvas, that is from (40, 100) to (1040, H - 100) for a canvas H high.
struct LayoutCase
{
    const char* name;
    // Anchors are fractions of the parent's size, measured from its top-left corner.
    glm::vec2 anchorMin;
    glm::vec2 anchorMax;
    glm::vec2 pivot;
    // Added to the span between the anchors, so it is the whole size when the anchors coincide and
    // may be negative when they are stretched apart.
    glm::vec2 sizeDelta;
    // From the anchor point to the element's pivot. Between stretched anchors, the anchor point
    // lies at the pivot's fraction of the span.
    glm::vec2 anchoredPosition;
    std::array<Rect, 3> expected;  // canvas units, one per screen
};

// The panel is 1000 wide and 1720, 1240 or 407.5 high. StretchedAcrossButShorterPinnedLeft on the
// phone: the anchors span 1000, less 100 gives 900; the left pivot sits at 40 + 20 = 60, so x runs
// from 60 to 960. The vertical anchor is at 100 + 860 = 960, and a height of 50 about its middle
// gives 935 to 985. OffCentrePivotBelowTheTopAnchor: the pivot is at (540 + 30, 100 + 200) = (570,
// 300), and a quarter of 120 to its left and three quarters of 80 above give the corner (540,
// 240).
const LayoutCase kLayoutCases[] = {
    {"TopLeftCorner",
     {0, 0},
     {0, 0},
     {0, 0},
     {200, 100},
     {10, 20},
     {{{{50, 120}, {250, 220}}, {{50, 120}, {250, 220}}, {{50, 120}, {250, 220}}}}},
    {"Centred",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {200, 100},
     {0, 0},
     {{{{440, 910}, {640, 1010}}, {{440, 670}, {640, 770}}, {{440, 253.75f}, {640, 353.75f}}}}},
    {"BottomRightInset",
     {1, 1},
     {1, 1},
     {1, 1},
     {100, 60},
     {-10, -10},
     {{{{930, 1750}, {1030, 1810}}, {{930, 1270}, {1030, 1330}}, {{930, 437.5f}, {1030, 497.5f}}}}},
    {"TopBarStretchedAcross",
     {0, 0},
     {1, 0},
     {0.5f, 0},
     {-20, 80},
     {0, 10},
     {{{{50, 110}, {1030, 190}}, {{50, 110}, {1030, 190}}, {{50, 110}, {1030, 190}}}}},
    {"FillWithMargins",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {-20, -20},
     {0, 0},
     {{{{50, 110}, {1030, 1810}}, {{50, 110}, {1030, 1330}}, {{50, 110}, {1030, 497.5f}}}}},
    {"MiddleBandHungFromItsBottomCentre",
     {0.25f, 0.5f},
     {0.75f, 0.5f},
     {0.5f, 1},
     {0, 40},
     {0, 0},
     {{{{290, 920}, {790, 960}}, {{290, 680}, {790, 720}}, {{290, 263.75f}, {790, 303.75f}}}}},
    {"StretchedAcrossButShorterPinnedLeft",
     {0, 0.5f},
     {1, 0.5f},
     {0, 0.5f},
     {-100, 50},
     {20, 0},
     {{{{60, 935}, {960, 985}}, {{60, 695}, {960, 745}}, {{60, 278.75f}, {960, 328.75f}}}}},
    {"OffCentrePivotBelowTheTopAnchor",
     {0.5f, 0},
     {0.5f, 0},
     {0.25f, 0.75f},
     {120, 80},
     {30, 200},
     {{{{540, 240}, {660, 320}}, {{540, 240}, {660, 320}}, {{540, 240}, {660, 320}}}}},
};

// The parameter is a pair of indices, layout case first and screen second, not the rows
// themselves, because the screen index is needed twice: for the screen and for the expected rect.
class LayoutTableTest : public UIFixture, public testing::WithParamInterface<std::tuple<int, int>>
{};

TEST_P(LayoutTableTest, PlacesTheElementInItsParentOnEveryScreen)
{
    const LayoutCase& c = kLayoutCases[std::get<0>(GetParam())];
    const Screen& screen = kScreens[static_cast<std::size_t>(std::get<1>(GetParam()))];
    input.SetScreenSize(screen.size);
    GameObject& canvas = MakeCanvas();
    // Following the width alone keeps the canvas 1080 units wide on every screen; any other match
    // would change the width and with it the expected columns.
    canvas.GetComponent<Canvas>()->matchWidthOrHeight = 0.0f;
    GameObject& panel = GameObject::Create("Panel", &canvas.GetTransform());
    RectTransform& panelRect = panel.AddComponent<RectTransform>();
    // No anchors are set here: the panel relies on a new RectTransform stretching over its whole
    // parent. Offsets then count from the parent's corners, so -40 puts the right edge at 1080 -
    // 40 = 1040.
    panelRect.SetOffsetMin({40, 100});
    panelRect.SetOffsetMax({-40, -100});
    RectTransform& rect =
        GameObject::Create("Element", &panel.GetTransform()).AddComponent<RectTransform>();
    rect.SetAnchors(c.anchorMin, c.anchorMax);
    rect.SetPivot(c.pivot);
    rect.SetSizeDelta(c.sizeDelta);
    rect.SetAnchoredPosition(c.anchoredPosition);

    const Rect& expected = c.expected[static_cast<std::size_t>(std::get<1>(GetParam()))];
    // LocalRect is in the canvas's space, not the parent's: the expected corners already include
    // the panel's inset of (40, 100).
    ExpectRect(rect.LocalRect(), expected);
    ExpectRect(rect.ScreenRect(), Scaled(expected, screen.scale));
    EXPECT_NEAR(rect.PixelsPerUnit().x, screen.scale, 1e-5f);
}

// Eight layouts on three screens make 24 tests, with names such as Centred_Tablet1536x2048. Both
// ranges come from the tables, so a new layout row is picked up by itself.
INSTANTIATE_TEST_SUITE_P(
    AnchorsAndPivots, LayoutTableTest,
    testing::Combine(testing::Range(0, static_cast<int>(std::size(kLayoutCases))),
                     testing::Range(0, static_cast<int>(kScreens.size()))),
    [](const testing::TestParamInfo<std::tuple<int, int>>& info) {
        return std::string(kLayoutCases[std::get<0>(info.param)].name) + "_" +
               kScreens[static_cast<std::size_t>(std::get<1>(info.param))].name;
    });

// ---- Offsets, local position, scale ---------------------------------------------------------

class RectTransformTest : public UIFixture
{
protected:
    GameObject& canvas = MakeCanvas();
};

// The uneven pivot (0.2, 0.9) makes this a real check: a new size moves the pivot too. Taking the
// top-left corner from (100, 200) to (150, 180) changes the size from 200 x 60 to 150 x 80 and the
// pivot from (140, 254) to (180, 252), and the far corner must still not move.
TEST_F(RectTransformTest, SettingOneOffsetCornerLeavesTheOtherWhereItWas)
{
    RectTransform& rect =
        *Box(canvas, "Box", {100, 200}, {300, 260}, {0.2f, 0.9f}).GetComponent<RectTransform>();
    Rect before = rect.LocalRect();
    ExpectRect(before, {{100, 200}, {300, 260}});

    rect.SetOffsetMin({150, 180});
    ExpectRect(rect.LocalRect(), {{150, 180}, before.max});
    rect.SetOffsetMax({400, 300});
    ExpectRect(rect.LocalRect(), {{150, 180}, {400, 300}});
    EXPECT_EQ(rect.OffsetMin(), glm::vec2(150, 180));
    EXPECT_EQ(rect.OffsetMax(), glm::vec2(400, 300));
}

TEST_F(RectTransformTest, LocalPositionIsThePivotRelativeToTheParentsPivot)
{
    GameObject& parent = Box(canvas, "Parent", {100, 100}, {500, 300}, {0, 0});
    RectTransform& child = *Box(parent, "Child", {10, 20}, {30, 40}).GetComponent<RectTransform>();

    // The child's pivot (its centre) is at (20, 30) from the parent's top-left pivot.
    EXPECT_EQ(child.LocalPosition(), glm::vec2(20, 30));
    // The parent's pivot is its corner (100, 100), so the child's centre goes to (300, 150) and
    // its 20 x 20 size gives the rect below.
    child.SetLocalPosition({200, 50});
    ExpectRect(child.LocalRect(), {{290, 140}, {310, 160}});
    EXPECT_EQ(child.LocalPosition(), glm::vec2(200, 50));
}

TEST_F(RectTransformTest, LocalScaleGrowsTheElementAndItsChildrenAboutItsPivot)
{
    GameObject& card = Box(canvas, "Card", {100, 100}, {300, 200}, {0, 0});
    RectTransform& cardRect = *card.GetComponent<RectTransform>();
    RectTransform& badge = *Box(card, "Badge", {0, 0}, {50, 50}).GetComponent<RectTransform>();
    badge.SetAnchoredPosition(badge.AnchoredPosition() + glm::vec2(100, 0));
    // The scale works about the card's pivot, its top-left corner, which therefore stays at (100,
    // 100). The zero z must have no effect on the flat layout.
    card.GetTransform().SetLocalScale({2.0f, 0.5f, 0.0f});

    // LocalRect leaves the element's own scale out; ScreenRect includes it.
    ExpectRect(cardRect.LocalRect(), {{100, 100}, {300, 200}});
    ExpectRect(cardRect.ScreenRect(), {{100, 100}, {500, 150}});
    // The badge sits at (200, 100)-(250, 150) inside the card before scaling.
    ExpectRect(badge.ScreenRect(), {{300, 100}, {400, 125}});
    EXPECT_EQ(badge.PixelsPerUnit(), glm::vec2(2.0f, 0.5f));
    // The way back from screen to unscaled canvas units: 100 + (350 - 100) / 2 = 225 across and
    // 100 + (110 - 100) / 0.5 = 120 down.
    glm::vec2 local = badge.ScreenToLocal({350, 110});
    EXPECT_NEAR(local.x, 225.0f, kTolerance);
    EXPECT_NEAR(local.y, 120.0f, kTolerance);
}

// ---- Recomputed only on change ---------------------------------------------------------------

class RectTransformLayoutCountTest : public RectTransformTest
{
protected:
    RectTransformLayoutCountTest()
    {
        GameObject& panel = Box(canvas, "Panel", {0, 0}, {600, 800});
        panelRect = panel.GetComponent<RectTransform>();
        childRect = Box(panel, "Child", {10, 10}, {110, 60}).GetComponent<RectTransform>();
        siblingRect = Box(canvas, "Sibling", {700, 0}, {800, 100}).GetComponent<RectTransform>();
        // Gets the first layout over with, so the tests count only what their own changes cause.
        Read();
    }

    // Asks for every rect so that any layout still due is done before the counts are compared. The
    // values themselves are not needed.
    void Read()
    {
        for (RectTransform* rect : {panelRect, childRect, siblingRect})
            (void)rect->ScreenRect();
    }
    // In the order panel, child, sibling, which the expected arrays below rely on.
    std::array<int, 3> Counts() const
    {
        return {panelRect->LayoutCount(), childRect->LayoutCount(), siblingRect->LayoutCount()};
    }

    RectTransform* panelRect = nullptr;
    RectTransform* childRect = nullptr;
    RectTransform* siblingRect = nullptr;
};

TEST_F(RectTransformLayoutCountTest, FramesWithNoChangeComputeNothing)
{
    std::array<int, 3> before = Counts();
    // Stepping, reading and raycasting all use the rects, yet none of them may count as a change.
    for (int frame = 0; frame < 10; ++frame) {
        Step();
        Read();
        (void)eventSystem.RaycastTop({50, 50});
    }
    EXPECT_EQ(Counts(), before);
}

TEST_F(RectTransformLayoutCountTest, AChangeReachesTheElementAndWhatIsBelowItOnly)
{
    std::array<int, 3> before = Counts();
    panelRect->SetSizeDelta(panelRect->SizeDelta() + glm::vec2(100, 0));
    // The second read must find the result of the first: each count goes up by one, not two. The
    // sibling is not below the panel and keeps its count.
    Read();
    Read();

    EXPECT_EQ(Counts(), (std::array<int, 3>{before[0] + 1, before[1] + 1, before[2]}));
    // The child keeps its place from the panel's top-left corner, the panel grew about its
    // centre: 50 units to the left.
    ExpectRect(childRect->LocalRect(), {{-40, 10}, {60, 60}});
}

TEST_F(RectTransformLayoutCountTest, TheScreenSizeAndTheLocalScaleCountAsChanges)
{
    std::array<int, 3> before = Counts();
    // Twice the reference size in both directions, so the scale becomes 2 whatever the match, and
    // every rect under the canvas is due again.
    input.SetScreenSize({2160, 3840});
    Read();
    EXPECT_EQ(Counts(), (std::array<int, 3>{before[0] + 1, before[1] + 1, before[2] + 1}));
    ExpectRect(childRect->ScreenRect(), {{20, 20}, {220, 120}});

    siblingRect->GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
    Read();
    // One layout for the screen and one for its own scale. The child, outside the sibling, stays
    // at the one for the screen.
    EXPECT_EQ(siblingRect->LayoutCount(), before[2] + 2);
    EXPECT_EQ(childRect->LayoutCount(), before[1] + 1);
}

TEST_F(RectTransformLayoutCountTest, AMovedElementLaysOutInItsNewParent)
{
    // With false the child keeps its offsets rather than its place on the screen: (10, 10) now
    // counts from the sibling's corner at (700, 0).
    childRect->GetTransform().SetParent(&siblingRect->GetTransform(), false);
    ExpectRect(childRect->LocalRect(), {{710, 10}, {810, 60}});
}

// Stands outside the UI fixture to have a world with no canvas, where the screen itself serves as
// the parent and one unit is one pixel.
TEST(RectTransformOutsideCanvasTest, LaysOutOnTheScreenInPixels)
{
    ManualClock clock;
    World world(clock);
    PointerInput input(world, {800, 600});
    RectTransform& rect = world.CreateObject("Loose").AddComponent<RectTransform>();
    // No size is set, so the rect is exactly the span between the anchors: half of 800 x 600 up to
    // the full screen.
    rect.SetAnchors({0.5f, 0.5f}, {1, 1});

    EXPECT_EQ(rect.GetCanvas(), nullptr);
    ExpectRect(rect.ScreenRect(), {{400, 300}, {800, 600}});
}

}  // namespace
}  // namespace testing_ui
}  // namespace spinshot
