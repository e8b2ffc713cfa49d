// Draws the scene: every enabled camera's view of the active objects, then the UI. The
// platform layer owns the real one (OpenGL) and calls RenderFrame in the frame's render phase;
// headless runs and tests use none.
#pragma once

#include "engine/core/Result.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

namespace spinshot {

class World;

// Pixels in RGBA8, rows from the top.
struct RgbaImage
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

class Renderer
{
public:
    virtual ~Renderer() = default;
    // Draws one frame into the window's drawable of the given size in pixels.
    virtual void RenderFrame(World& world, glm::ivec2 drawableSize) = 0;
    // Renders the current frame again offscreen at `scale` times the drawable size and reads
    // it back.
    [[nodiscard]] virtual Result<RgbaImage> Capture(World& world, glm::ivec2 drawableSize,
                                                    int scale) = 0;
    // Draw calls issued by the last RenderFrame.
    virtual int DrawCallsLastFrame() const = 0;
};

}  // namespace spinshot
