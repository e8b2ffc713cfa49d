// Text that code puts on the screen for one frame only, with no object behind it (the
// frame-rate display, debug read-outs). Code calls Add during a frame, typically in Update;
// the UI renderer draws the frame's labels over every canvas.
#pragma once

#include "engine/render/Color.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace spinshot {

struct ImmediateLabel
{
    std::string text;          // UTF-8
    glm::vec2 position{0.0f};  // top-left corner, screen pixels
    float fontSize = 32.0f;    // screen pixels
    Color color{1.0f};
};

// The list empties itself when a new frame begins: labels added during a frame are that
// frame's, and a frame where nobody adds one shows none. Slots and their strings are reused,
// so once the list has been as long as it gets, adding allocates nothing.
class ImmediateLabels
{
public:
    static void Add(std::string_view text, glm::vec2 position, float fontSize, const Color& color);
    // The labels added during the current frame, in the order they were added.
    static std::span<const ImmediateLabel> ThisFrame();

private:
    static void BeginFrameIfNew();

    static inline std::vector<ImmediateLabel> slots;
    static inline std::size_t count = 0;
    static inline long long frame = -1;
    static inline std::uint32_t world = 0;
};

}  // namespace spinshot
