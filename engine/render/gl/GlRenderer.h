// The OpenGL 3.3 core renderer (GLSL kept to what GLES 3.0 also has): lit, shadowed, instanced
// meshes over the gradient background, then the UI, with capture to an offscreen target. The
// platform layer creates it once a GL context is current and calls it in the frame's render phase.
#pragma once

#include "engine/render/Renderer.h"

#include <memory>

namespace spinshot {

class FontRasterizer;
struct FontSet;
class GlUiRenderer;

class GlRenderer final : public Renderer
{
public:
    // Needs a current OpenGL 3.3 core (or GLES 3.0) context on the calling thread, which must
    // stay current for the renderer's whole life; fails with a message when the context is
    // older or a shader does not build. The UI's texts are drawn in `font` (every face), or in
    // the set's font of each face; fonts must outlive the renderer; without a text font the UI
    // has no text (logged once).
    [[nodiscard]] static Result<std::unique_ptr<GlRenderer>> Create(FontRasterizer* font = nullptr);
    [[nodiscard]] static Result<std::unique_ptr<GlRenderer>> Create(const FontSet& fonts);
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    void RenderFrame(World& world, glm::ivec2 drawableSize) override;
    [[nodiscard]] Result<RgbaImage> Capture(World& world, glm::ivec2 drawableSize,
                                            int scale) override;
    int DrawCallsLastFrame() const override;

    // The UI's renderer, drawn after the scene: register RawImages' textures with it.
    GlUiRenderer& Ui();

private:
    struct State;
    explicit GlRenderer(std::unique_ptr<State> state);

    std::unique_ptr<State> state;
};

}  // namespace spinshot
