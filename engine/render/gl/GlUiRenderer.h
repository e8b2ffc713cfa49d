// Draws the frame's UI over the 3D picture: the UI draw list's items in order, images as
// anti-aliased shapes or font symbols, raw images from registered textures, texts and
// immediate labels from the glyph atlas, clipped by masks, blended with straight alpha.
// GlRenderer owns one and calls it after the scene, for the window and for captures; code that
// owns a texture shown by a RawImage registers it here.
#pragma once

#include "engine/core/Result.h"
#include "engine/ui/RawImage.h"

#include <glm/vec2.hpp>

#include <memory>

namespace spinshot {

struct FontSet;
class World;

class GlUiRenderer
{
public:
    // Needs the current GL context that GlRenderer needs; fails when the shader does not build.
    // Texts are drawn in the font of their face, symbol icons in the icon face's; without a
    // text font the UI draws no text (logged once). The fonts must outlive the renderer.
    [[nodiscard]] static Result<std::unique_ptr<GlUiRenderer>> Create(const FontSet& fonts);
    ~GlUiRenderer();
    GlUiRenderer(const GlUiRenderer&) = delete;
    GlUiRenderer& operator=(const GlUiRenderer&) = delete;

    // RawImages naming `id` show the GL texture `glTexture`, whose owner keeps it alive and
    // unregisters it before deleting it. Registering an id again replaces its texture.
    void RegisterTexture(TextureId id, unsigned glTexture);
    void UnregisterTexture(TextureId id);

    // Draws the UI into `framebuffer`, a picture of `targetSize` pixels, over what it holds,
    // with depth testing off. The canvases keep the screen's layout (the pointer input's
    // space), stretched to the target; texts are laid out again at the size they show, so a
    // capture at N times the screen has sharp text. Immediate labels are stretched as drawn.
    void Draw(const World& world, unsigned framebuffer, glm::ivec2 targetSize);
    // Draw calls issued by the last Draw: one per run of items sharing a texture and a clip.
    int DrawCallsLastFrame() const;

private:
    struct State;
    explicit GlUiRenderer(std::unique_ptr<State> state);

    std::unique_ptr<State> state;
};

}  // namespace spinshot
