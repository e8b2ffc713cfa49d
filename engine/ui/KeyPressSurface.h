// The element that Enter, the Up arrow and a pad's A press when no button has the focus: the
// firing surface of a one-finger game. The press lands at `pressPoint` and lasts as long as
// the key is held, as a finger's would; it lands only while the surface is the topmost target
// there. Scene code puts it on the surface's object.
#pragma once

#include "engine/core/Component.h"

#include <glm/vec2.hpp>

namespace spinshot {

class KeyPressSurface final : public Component
{
public:
    // Fractions of the surface's rect, (0,0) its top-left corner.
    glm::vec2 pressPoint{0.5f, 0.6f};
};

}  // namespace spinshot
