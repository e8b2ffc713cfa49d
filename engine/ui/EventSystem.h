// Sends each frame's pointer events to the topmost raycast target under the pointer: down,
// up, click, exit and drag, each to the nearest object (the target or a parent) that
// handles it. Created once by the platform layer or a test; runs in the input phase.
#pragma once

#include "engine/core/Handle.h"
#include "engine/input/PointerEvent.h"

#include <glm/vec2.hpp>

#include <vector>

namespace spinshot {

class GameObject;
class PointerInput;
class World;

class EventSystem
{
public:
    static constexpr float kDragThresholdPixels = 10.0f;

    EventSystem(World& world, PointerInput& input);
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The raycast target drawn on top at the point, or nullptr.
    GameObject* RaycastTop(glm::vec2 point) const;

private:
    struct PointerState
    {
        int pointerId = 0;
        Handle<GameObject> pressed;  // the object that took the press
        Handle<GameObject> clickTarget;
        Handle<GameObject> dragTarget;
        glm::vec2 pressPosition{0.0f};
        bool inside = false;
        bool dragging = false;
    };

    void Dispatch();
    void OnPress(const PointerEvent& event);
    void OnMove(const PointerEvent& event);
    void OnRelease(const PointerEvent& event);
    PointerState& StateOf(int pointerId);
    void SendExit(PointerState& state, const PointerEvent& event);

    World* world;
    PointerInput* input;
    std::vector<PointerState> pointers;
};

}  // namespace spinshot
