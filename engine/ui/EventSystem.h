// Sends each frame's pointer events to the UI: enter and exit as the pointer comes over and
// leaves objects, down, up and click, and drags once a pressed pointer has moved the drag
// threshold. Created once by the platform layer or a test, on the pointer input; runs in the
// input phase of the frame.
#pragma once

#include "engine/core/Handle.h"
#include "engine/input/PointerEvent.h"
#include "engine/ui/PointerHandlers.h"

#include <glm/vec2.hpp>

#include <vector>

namespace spinshot {

class GameObject;
class PointerInput;
class World;

// Routing, as common engines have it:
// - The target of a pointer is the topmost raycast target under it on the enabled canvases
//   (see Canvas for the drawing order and for what panel groups and masks let through).
//   Down, click and drags go to the nearest object from the target up its parents that
//   handles them; up goes to the object that took the down (or the click, without one).
// - Enter and exit: the pointer is over its target and every parent of it. When the target
//   changes, the objects left behind get exit (deepest first) and the new ones enter; objects
//   over both old and new get neither. The mouse (kMousePointerId) hovers between presses and
//   keeps hovering after a release; a finger enters at its press and exits at its release.
// - A click needs the release over the object that took the press and no drag in between.
// - A drag begins once the pressed pointer is dragThresholdPixels from where it went down. If
//   the dragged object is not the one that took the press, that one gets up at once (a button
//   in a scroll view lets go when the view starts to scroll).
class EventSystem
{
public:
    static constexpr float kDragThresholdPixels = 10.0f;

    EventSystem(World& world, PointerInput& input);
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    float dragThresholdPixels = kDragThresholdPixels;

    // The raycast target drawn on top at the point, or nullptr.
    GameObject* RaycastTop(glm::vec2 point) const;
    // The innermost object the pointer is over, or nullptr.
    GameObject* HoveredBy(int pointerId) const;
    // Whether this frame's dispatch held the presses back because a full-screen ad covered the
    // screen: they were the ad's (AdOverlayScreen hands them to the ad network).
    bool HeldInputForAd() const { return heldInputForAd; }

    // Routes one event at once, as the frame's dispatch routes the queued ones: for a pointer
    // that is not in the queue (FocusNavigator's keys and pads). Under a full-screen ad only a
    // release is routed, and it clicks nothing.
    void Route(const PointerEvent& event);

    // The nearest object from `start` up its parents with an enabled handler of the kind.
    static GameObject* FindHandler(GameObject* start, PointerEventKind kind);
    // Delivers the event to every enabled handler of the kind on the object, in component
    // order. Nothing happens for nullptr.
    static void Send(GameObject* object, PointerEventKind kind, const PointerEvent& event);

private:
    struct PointerState
    {
        int pointerId = 0;
        bool down = false;
        bool dragging = false;
        bool eligibleForClick = false;
        Handle<GameObject> pressed;  // took the down (or the click, without a down handler)
        Handle<GameObject> clickTarget;
        Handle<GameObject> dragTarget;
        glm::vec2 pressPosition{0.0f};
        // The object the pointer is over and its parents, innermost first.
        std::vector<Handle<GameObject>> hovered;
    };

    void Dispatch();
    void RouteOne(const PointerEvent& event, bool adCoversScreen);
    bool AdCoversScreen() const;
    void OnPress(const PointerEvent& event);
    void OnMove(const PointerEvent& event);
    void OnRelease(const PointerEvent& event);
    PointerState& StateOf(int pointerId);
    void Hover(PointerState& state, GameObject* target, const PointerEvent& event);

    World* world;
    PointerInput* input;
    std::vector<PointerState> pointers;
    std::vector<Handle<GameObject>> chain;  // scratch for Hover
    bool heldInputForAd = false;
};

}  // namespace spinshot
