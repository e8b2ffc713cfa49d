#include "engine/ui/EventSystem.h"

#include "engine/ui/PanelGroup.h"
#include "engine/ui/PointerEventRelay.h"
#include "engine/ui/RectMask.h"
#include "tests/engine/ui/UIFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace spinshot::testing_ui {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using Log = std::vector<std::string>;

// Two overlapping boxes, Lower then Upper (drawn over it), and a child inside Upper.
class EventSystemTest : public UIFixture
{
protected:
    EventSystemTest()
    {
        lower = &Box(canvas, "Lower", {100, 100}, {500, 500});
        upper = &Box(canvas, "Upper", {300, 300}, {700, 700});
        child = &Box(*upper, "Child", {0, 0}, {100, 100});
        for (GameObject* object : {lower, upper, child})
            object->AddComponent<PressRecorder>();
    }

    GameObject& canvas = MakeCanvas();
    GameObject* lower = nullptr;
    GameObject* upper = nullptr;
    GameObject* child = nullptr;
    static constexpr glm::vec2 kOverlap{450, 450};
    static constexpr glm::vec2 kLowerOnly{150, 150};
    static constexpr glm::vec2 kInChild{350, 350};
    static constexpr glm::vec2 kUpperOnly{650, 650};
};

TEST_F(EventSystemTest, ThePressGoesToTheElementDrawnOnTop)
{
    Tap(kOverlap);
    EXPECT_THAT(pointerLog,
                ElementsAre("Upper.Enter", "Upper.Down", "Upper.Up", "Upper.Click", "Upper.Exit"));

    pointerLog.clear();
    Tap(kInChild);
    // The child draws over its parent; enter and exit reach the parent it lies in as well.
    EXPECT_THAT(pointerLog, ElementsAre("Child.Enter", "Upper.Enter", "Child.Down", "Child.Up",
                                        "Child.Click", "Child.Exit", "Upper.Exit"));
}

TEST_F(EventSystemTest, AHigherSortOrderPutsAnEarlierCanvasOnTop)
{
    GameObject& later = MakeCanvas("Later");
    Box(later, "Cover", {0, 0}, {1080, 1920}).AddComponent<PressRecorder>();
    Tap(kOverlap);
    EXPECT_EQ(pointerLog.at(1), "Cover.Down");

    pointerLog.clear();
    canvas.GetComponent<Canvas>()->sortOrder = 1;
    Tap(kOverlap);
    EXPECT_EQ(pointerLog.at(1), "Upper.Down");
}

TEST_F(EventSystemTest, WhatIsNotARaycastTargetOrBlocksNoRaycastsLetsThePressThrough)
{
    upper->GetComponent<RectTransform>()->raycastTarget = false;
    Tap(kOverlap);
    EXPECT_EQ(pointerLog.at(1), "Lower.Down");

    // The child still takes presses of its own, until a group around it lets them through.
    pointerLog.clear();
    Tap(kInChild);
    EXPECT_EQ(pointerLog.at(2), "Child.Down");
    pointerLog.clear();
    upper->AddComponent<PanelGroup>().blocksRaycasts = false;
    Tap(kInChild);
    EXPECT_EQ(pointerLog.at(1), "Lower.Down");

    // A group that ignores the ones above it blocks again.
    pointerLog.clear();
    PanelGroup& inner = child->AddComponent<PanelGroup>();
    inner.ignoreParentGroups = true;
    Tap(kInChild);
    EXPECT_EQ(pointerLog.at(2), "Child.Down");
}

TEST_F(EventSystemTest, AnInactiveElementTakesNothing)
{
    upper->SetActive(false);
    Tap(kOverlap);
    EXPECT_EQ(pointerLog.at(1), "Lower.Down");
}

TEST_F(EventSystemTest, AMaskHidesWhatLiesOutsideItFromPresses)
{
    upper->AddComponent<RectMask>();
    GameObject& overhang = Box(*upper, "Overhang", {-250, -250}, {50, 50});
    overhang.AddComponent<PressRecorder>();

    Tap(kLowerOnly);
    EXPECT_EQ(pointerLog.at(1), "Lower.Down");
    pointerLog.clear();
    Tap({320, 320});
    EXPECT_EQ(pointerLog.at(2), "Overhang.Down");
}

TEST_F(EventSystemTest, AHandlerIsLookedForUpTheParents)
{
    child->GetComponent<PressRecorder>()->SetEnabled(false);
    Tap(kInChild);
    EXPECT_THAT(pointerLog,
                ElementsAre("Upper.Enter", "Upper.Down", "Upper.Up", "Upper.Click", "Upper.Exit"));
}

TEST_F(EventSystemTest, AFingerSlidingOffExitsAndReleasesWithoutAClick)
{
    input.Press(kFinger, kUpperOnly);
    Step();
    input.Move(kFinger, kLowerOnly);
    Step();
    input.Release(kFinger, kLowerOnly);
    Step();

    EXPECT_THAT(pointerLog, ElementsAre("Upper.Enter", "Upper.Down", "Upper.Exit", "Lower.Enter",
                                        "Upper.Up", "Lower.Exit"));
}

TEST_F(EventSystemTest, TheMouseHoversWithoutPressingAndStaysAfterARelease)
{
    input.Move(kMousePointerId, kLowerOnly);
    Step();
    input.Move(kMousePointerId, kInChild);
    Step();
    input.Move(kMousePointerId, kUpperOnly);
    Step();
    EXPECT_THAT(pointerLog, ElementsAre("Lower.Enter", "Lower.Exit", "Child.Enter", "Upper.Enter",
                                        "Child.Exit"));
    EXPECT_EQ(eventSystem.HoveredBy(kMousePointerId), upper);

    pointerLog.clear();
    Tap(kUpperOnly, kMousePointerId);
    EXPECT_THAT(pointerLog, ElementsAre("Upper.Down", "Upper.Up", "Upper.Click"));
    EXPECT_EQ(eventSystem.HoveredBy(kMousePointerId), upper);
}

TEST_F(EventSystemTest, PointersAreTrackedApart)
{
    input.Press(1, kUpperOnly);
    input.Press(2, kLowerOnly);
    Step();
    input.Release(1, kUpperOnly);
    Step();
    EXPECT_THAT(pointerLog, ElementsAre("Upper.Enter", "Upper.Down", "Lower.Enter", "Lower.Down",
                                        "Upper.Up", "Upper.Click", "Upper.Exit"));
}

// ---- Drags -----------------------------------------------------------------------------------

struct ThresholdCase
{
    const char* name;
    float distance;  // pixels from the press, covered in two equal moves
    Log expected;
};

class DragThresholdTest : public UIFixture, public testing::WithParamInterface<ThresholdCase>
{};

TEST_P(DragThresholdTest, ADragBeginsAtTheThresholdAndTakesTheClickAway)
{
    GameObject& box = Box(MakeCanvas(), "Box", {0, 0}, {1080, 1920});
    box.AddComponent<PressRecorder>();
    DragRecorder& drags = box.AddComponent<DragRecorder>();
    glm::vec2 from{500, 500};
    glm::vec2 to = from + glm::vec2(0.6f, 0.8f) * GetParam().distance;

    Drag(from, to, 2);

    EXPECT_EQ(pointerLog, GetParam().expected);
    if (GetParam().distance >= EventSystem::kDragThresholdPixels) {
        EXPECT_EQ(drags.lastPosition, to);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Distances, DragThresholdTest,
    testing::Values(ThresholdCase{"JustShort",
                                  9.9f,
                                  {"Box.Enter", "Box.Down", "Box.Up", "Box.Click", "Box.Exit"}},
                    ThresholdCase{"ReachedByTheLastMove",
                                  10.0f,
                                  {"Box.Enter", "Box.Down", "Box.BeginDrag", "Box.Drag", "Box.Up",
                                   "Box.EndDrag", "Box.Exit"}},
                    ThresholdCase{"PassedByTheFirstMove",
                                  300.0f,
                                  {"Box.Enter", "Box.Down", "Box.BeginDrag", "Box.Drag", "Box.Drag",
                                   "Box.Up", "Box.EndDrag", "Box.Exit"}}),
    [](const auto& info) { return info.param.name; });

class DragRoutingTest : public UIFixture
{
protected:
    DragRoutingTest()
    {
        list = &Box(canvas, "List", {0, 0}, {1080, 1000});
        list->AddComponent<DragRecorder>();
        item = &Box(*list, "Item", {100, 100}, {500, 300});
    }

    GameObject& canvas = MakeCanvas();
    GameObject* list = nullptr;
    GameObject* item = nullptr;
    static constexpr glm::vec2 kOnItem{200, 200};
};

TEST_F(DragRoutingTest, DraggingTheParentReleasesTheChildThatTookThePress)
{
    item->AddComponent<PressRecorder>();
    Drag(kOnItem, kOnItem + glm::vec2(0, 400), 2);

    // The first move leaves the item and begins the list's drag, so the item lets go there and
    // the release sends it nothing more.
    EXPECT_THAT(pointerLog,
                ElementsAre("Item.Enter", "Item.Down", "Item.Exit", "Item.Up", "List.BeginDrag",
                            "List.Drag", "List.Drag", "List.EndDrag"));
}

TEST_F(DragRoutingTest, ARelayCallsItsEntriesAndLeavesDragsToThoseWhoTakeThem)
{
    PointerEventRelay& relay = item->AddComponent<PointerEventRelay>();
    int presses = 0;
    int exits = 0;
    relay.AddEntry(PointerEventKind::Down).AddListener([&](const PointerEvent&) { ++presses; });
    relay.AddEntry(PointerEventKind::Exit).AddListener([&](const PointerEvent&) { ++exits; });

    Drag(kOnItem, kOnItem + glm::vec2(0, 400), 2);

    EXPECT_EQ(presses, 1);
    EXPECT_EQ(exits, 1);
    EXPECT_THAT(pointerLog,
                ElementsAre("List.BeginDrag", "List.Drag", "List.Drag", "List.EndDrag"));
    EXPECT_FALSE(relay.Handles(PointerEventKind::Drag));
}

TEST_F(DragRoutingTest, ARelayForwardsToItsTargetElsewhere)
{
    // A handle outside the list that drags it.
    GameObject& handle = Box(canvas, "Handle", {0, 1500}, {1080, 1700});
    handle.AddComponent<PointerEventRelay>().target = Handle<GameObject>(list);
    handle.AddComponent<PressRecorder>();

    Drag({540, 1600}, {540, 1800}, 1);

    // The relay's object is the dragged one, so its press lasts until the release.
    EXPECT_THAT(pointerLog,
                ElementsAre("Handle.Enter", "Handle.Down", "Handle.Exit", "List.BeginDrag",
                            "List.Drag", "Handle.Up", "List.EndDrag"));
}

TEST_F(DragRoutingTest, ARelayAimedAtItselfEndsThere)
{
    PointerEventRelay& relay = item->AddComponent<PointerEventRelay>();
    relay.target = Handle<GameObject>(item);

    // Its own object's chain leads to the list, which takes the drag through the relay.
    Drag(kOnItem, kOnItem + glm::vec2(0, 400), 1);

    EXPECT_THAT(pointerLog, ElementsAre("List.BeginDrag", "List.Drag", "List.EndDrag"));
    EXPECT_FALSE(relay.Handles(PointerEventKind::Click));
}

}  // namespace
}  // namespace spinshot::testing_ui
