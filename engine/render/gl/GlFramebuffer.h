// An offscreen picture of a given size with a depth buffer: multisampled (to be resolved by a
// blit) or a plain colour texture that a later pass samples. GlRenderer draws into one when the
// window has no multisampling, and for every capture.
#pragma once

#include "engine/core/Result.h"

#include <epoxy/gl.h>
#include <glm/vec2.hpp>

#include <memory>

namespace spinshot {

class GlFramebuffer
{
public:
    // With samples above 1 the colour is a multisampled renderbuffer; otherwise it is a texture
    // with linear filtering. Fails when GL refuses the size or the format.
    [[nodiscard]] static Result<std::unique_ptr<GlFramebuffer>> Create(glm::ivec2 size,
                                                                       int samples);
    ~GlFramebuffer();
    GlFramebuffer(const GlFramebuffer&) = delete;
    GlFramebuffer& operator=(const GlFramebuffer&) = delete;

    GLuint Id() const { return framebuffer; }
    // 0 when multisampled.
    GLuint ColorTexture() const { return colorTexture; }
    glm::ivec2 Size() const { return size; }
    int Samples() const { return samples; }

private:
    GlFramebuffer(glm::ivec2 size, int samples) : size(size), samples(samples) {}

    glm::ivec2 size;
    int samples;
    GLuint framebuffer = 0;
    GLuint colorTexture = 0;
    GLuint colorBuffer = 0;
    GLuint depthBuffer = 0;
};

}  // namespace spinshot
