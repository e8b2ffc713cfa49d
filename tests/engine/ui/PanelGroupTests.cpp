/*
 * Checks how panel groups pass alpha, interactability and raycast blocking to the elements inside
 * them, and which alpha values a group accepts. The nesting test builds canvas, outer group, inner
 * group and element, then compares two routes to the same answer: the direct query for one object
 * and the state stored in the canvas's element list. Both must agree with the row's expected
 * state, as a rule changed in just one of them would make what is asked and what is listed differ.
 */
#include "engine/ui/PanelGroup.h"

#include "engine/core/Log.h"
#include "tests/engine/ui/UIFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace spinshot::testing_ui {
namespace {

struct GroupValues
{
    float alpha;
    bool interactable;
    bool blocksRaycasts;
};

struct NestingCase
{
    const char* name;
    GroupValues outer;
    GroupValues inner;
    // When true, the outer group must have no influence on the element at all, neither on its
    // alpha nor on its flags.
    bool innerIgnoresParents;
    bool innerEnabled;
    PanelGroupState expected;  // for an element inside the inner group
};

// The parameter comes through WithParamInterface because UIFixture already brings in
// testing::Test; TestWithParam would add it a second time.
class PanelGroupNestingTest : public UIFixture, public testing::WithParamInterface<NestingCase>
{};

TEST_P(PanelGroupNestingTest, InnerElementsGetTheNestedValues)
{
    const NestingCase& c = GetParam();
    GameObject& outer = Box(MakeCanvas(), "Outer", {0, 0}, {500, 500});
    GameObject& inner = Box(outer, "Inner", {0, 0}, {400, 400});
    GameObject& element = Box(inner, "Element", {0, 0}, {100, 100});
    // Alpha goes through its setter, which clamps and refuses values, while the two flags are
    // plain fields.
    auto apply = [](PanelGroup& group, const GroupValues& values) {
        group.SetAlpha(values.alpha);
        group.interactable = values.interactable;
        group.blocksRaycasts = values.blocksRaycasts;
    };
    apply(outer.AddComponent<PanelGroup>(), c.outer);
    PanelGroup& innerGroup = inner.AddComponent<PanelGroup>();
    apply(innerGroup, c.inner);
    innerGroup.ignoreParentGroups = c.innerIgnoresParents;
    // Set last, after the values, so a disabled group still holds values that would show up in the
    // result if they were counted.
    innerGroup.SetEnabled(c.innerEnabled);

    PanelGroupState state = PanelGroup::EffectiveOf(element);
    EXPECT_FLOAT_EQ(state.alpha, c.expected.alpha);
    EXPECT_EQ(state.interactable, c.expected.interactable);
    EXPECT_EQ(state.blocksRaycasts, c.expected.blocksRaycasts);

    // The canvas's element list nests the same way.
    Canvas& canvas = *element.GetComponent<RectTransform>()->GetCanvas();
    // No frame is stepped in this test, so the list is brought up to date by hand before it is
    // searched.
    canvas.Refresh();
    const auto& elements = canvas.Elements();
    auto listed = std::find_if(elements.begin(), elements.end(),
                               [&](const Canvas::Element& e) { return e.object == &element; });
    // Fatal on purpose: the lines below dereference the iterator, which must not be the end.
    ASSERT_NE(listed, elements.end());
    EXPECT_FLOAT_EQ(listed->state.alpha, c.expected.alpha);
    EXPECT_EQ(listed->state.interactable, c.expected.interactable);
    EXPECT_EQ(listed->state.blocksRaycasts, c.expected.blocksRaycasts);
}

// Alphas multiply, 0.5 x 0.4 = 0.2, and a flag holds only if it is on in both groups. An inner
// group that ignores its parents gives its own 0.8, not 0.5 x 0.8 = 0.4, and its flags stay on
// under an outer group with both off. The disabled inner group drops out whole: its 0.1 and its
// cleared interactable flag leave the outer values as they were.
INSTANTIATE_TEST_SUITE_P(Cases, PanelGroupNestingTest,
                         testing::Values(NestingCase{"AlphasMultiply",
                                                     {0.5f, true, true},
                                                     {0.4f, true, true},
                                                     false,
                                                     true,
                                                     {0.2f, true, true}},
                                         NestingCase{"OuterFlagsOffReachInside",
                                                     {1.0f, false, false},
                                                     {1.0f, true, true},
                                                     false,
                                                     true,
                                                     {1.0f, false, false}},
                                         NestingCase{"InnerFlagsOffCount",
                                                     {1.0f, true, true},
                                                     {0.5f, false, true},
                                                     false,
                                                     true,
                                                     {0.5f, false, true}},
                                         NestingCase{"IgnoringParentsStartsAfresh",
                                                     {0.5f, false, false},
                                                     {0.8f, true, true},
                                                     true,
                                                     true,
                                                     {0.8f, true, true}},
                                         NestingCase{"ADisabledGroupCountsForNothing",
                                                     {0.5f, true, false},
                                                     {0.1f, false, true},
                                                     false,
                                                     false,
                                                     {0.5f, true, false}}),
                         [](const auto& info) { return info.param.name; });

class PanelGroupTest : public UIFixture
{
protected:
    // Initialized after the UIFixture base, which MakeCanvas needs. The group sits on the canvas
    // object itself.
    PanelGroup& group = MakeCanvas().AddComponent<PanelGroup>();
};

TEST_F(PanelGroupTest, AlphaIsClampedToZeroToOne)
{
    group.SetAlpha(1.7f);
    EXPECT_EQ(group.Alpha(), 1.0f);
    group.SetAlpha(-0.2f);
    EXPECT_EQ(group.Alpha(), 0.0f);
    group.SetAlpha(0.25f);
    EXPECT_EQ(group.Alpha(), 0.25f);
}

// Comparisons with NaN are false, so a range check alone may let it through, and once multiplied
// in it would spoil the alpha of everything nested below. The setter must keep the previous value.
TEST_F(PanelGroupTest, AValueThatIsNotANumberIsRefusedWithAWarning)
{
    group.SetAlpha(0.6f);
    // Capture spans just the refused call, and the text is searched before capture stops.
    Log::StartCapture();
    group.SetAlpha(std::nanf(""));
    bool warned = Log::CapturedContains("not a number");
    Log::StopCapture();

    EXPECT_EQ(group.Alpha(), 0.6f);
    EXPECT_TRUE(warned);
}

}  // namespace
}  // namespace spinshot::testing_ui
