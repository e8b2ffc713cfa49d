// One press, release or move of a pointer (a finger or the mouse), in screen pixels with the
// origin at the top left.
#pragma once

#include <glm/vec2.hpp>

namespace spinshot {

enum class PointerAction
{
    Press,
    Release,
    Move
};

// The mouse hovers between presses; a finger exists only while it touches.
inline constexpr int kMousePointerId = 0;

struct PointerEvent
{
    PointerAction action = PointerAction::Press;
    int pointerId = 0;  // the mouse is 0; each finger keeps its own id while it touches
    glm::vec2 position{0.0f};
};

}  // namespace spinshot
