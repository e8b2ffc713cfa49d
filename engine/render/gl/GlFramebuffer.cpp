/*
 * Builds an offscreen drawing target and owns its GL objects. Create checks the size against GL's
 * limit, attaches a colour store and a depth buffer, and hands the object out only once GL reports
 * the set complete. Names not yet generated stay 0, so the destructor can release a target that
 * Create gives up on. Both need the GL context current.
 */
#include "engine/render/gl/GlFramebuffer.h"

#include <fmt/format.h>

namespace spinshot {

Result<std::unique_ptr<GlFramebuffer>> GlFramebuffer::Create(glm::ivec2 size, int samples)
{
    using Created = Result<std::unique_ptr<GlFramebuffer>>;
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    if (size.x < 1 || size.y < 1 || size.x > maxSize || size.y > maxSize)
        return Created::Failure(fmt::format(
            "offscreen picture {}x{}: GL allows 1 to {} pixels a side", size.x, size.y, maxSize));

    // Requests of 1 or less are stored as 0, the value the branches below test: 1 becomes 0, 4
    // stays 4.
    std::unique_ptr<GlFramebuffer> target(new GlFramebuffer(size, samples > 1 ? samples : 0));
    glGenFramebuffers(1, &target->framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer);
    if (target->samples > 0) {
        glGenRenderbuffers(1, &target->colorBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, target->colorBuffer);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, target->samples, GL_RGBA8, size.x,
                                         size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  target->colorBuffer);
    } else {
        glGenTextures(1, &target->colorTexture);
        glBindTexture(GL_TEXTURE_2D, target->colorTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        // Only level 0 is allocated, and GL's default minifying filter expects mipmaps, so the
        // texture could not be sampled without this.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                               target->colorTexture, 0);
    }
    glGenRenderbuffers(1, &target->depthBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, target->depthBuffer);
    // Colour and depth need the same sample count for completeness; 0 samples gives plain storage.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, target->samples, GL_DEPTH_COMPONENT24, size.x,
                                     size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                              target->depthBuffer);

    // The status is that of the bound framebuffer, so it is read before unbinding. The window's
    // framebuffer is left bound, not the caller's earlier one.
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE)
        return Created::Failure(
            fmt::format("offscreen picture {}x{} with {} samples: GL status {:#x}", size.x, size.y,
                        samples, status));
    return target;
}

GlFramebuffer::~GlFramebuffer()
{
    // GL ignores the name 0, which at least one of the two colour members holds.
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &colorTexture);
    glDeleteRenderbuffers(1, &colorBuffer);
    glDeleteRenderbuffers(1, &depthBuffer);
}

}  // namespace spinshot
