// The queue of pointer events. The platform layer (SDL mouse and touch), a script or a bot
// pushes events at any time; at the start of each frame the queued events become that
// frame's events, which the event system dispatches. Also the screen size in pixels.
#pragma once

#include "engine/input/PointerEvent.h"

#include <glm/vec2.hpp>

#include <vector>

namespace spinshot {

class World;

class PointerInput
{
public:
    // Registers itself as the world's pointer service and takes queued events each frame.
    explicit PointerInput(World& world, glm::vec2 screenSize = {1080.0f, 1920.0f});
    ~PointerInput();
    PointerInput(const PointerInput&) = delete;
    PointerInput& operator=(const PointerInput&) = delete;

    void Push(const PointerEvent& event);
    void Press(int pointerId, glm::vec2 position)
    {
        Push({PointerAction::Press, pointerId, position});
    }
    void Release(int pointerId, glm::vec2 position)
    {
        Push({PointerAction::Release, pointerId, position});
    }
    void Move(int pointerId, glm::vec2 position)
    {
        Push({PointerAction::Move, pointerId, position});
    }

    // Events taken at the start of this frame, in the order they were pushed.
    const std::vector<PointerEvent>& FrameEvents() const { return frameEvents; }
    glm::vec2 ScreenSize() const { return screenSize; }
    void SetScreenSize(glm::vec2 size) { screenSize = size; }

private:
    void BeginFrame();

    World* world;
    std::vector<PointerEvent> queued;
    std::vector<PointerEvent> frameEvents;
    glm::vec2 screenSize;
};

}  // namespace spinshot
