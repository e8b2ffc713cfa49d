#include "engine/render/gl/GlRenderer.h"

#include <epoxy/gl.h>

namespace spinshot {

struct GlRenderer::State
{
    int drawCallsLastFrame = 0;
};

Result<std::unique_ptr<GlRenderer>> GlRenderer::Create()
{
    return Result<std::unique_ptr<GlRenderer>>::Failure(
        "GlRenderer: drawing is not in this build yet");
}

GlRenderer::GlRenderer(std::unique_ptr<State> state) : state(std::move(state)) {}

GlRenderer::~GlRenderer() = default;

void GlRenderer::RenderFrame(World&, glm::ivec2) {}

Result<RgbaImage> GlRenderer::Capture(World&, glm::ivec2, int)
{
    return Result<RgbaImage>::Failure("GlRenderer: capture is not in this build yet");
}

int GlRenderer::DrawCallsLastFrame() const
{
    return state->drawCallsLastFrame;
}

}  // namespace spinshot
