// A perspective view of the scene: the renderer draws the world from every enabled camera,
// first clearing to the scene's background, onto the screen or into an offscreen picture that
// UI raw images show. It looks along its object's +Z with +Y up and +X to the right of the
// picture. Scene code places it; the renderer keeps `aspect` current.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/render/EnabledList.h"
#include "engine/render/TextureId.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace spinshot {

class Camera final : public Component
{
public:
    float fieldOfViewDegrees = 45.0f;  // vertical
    float nearClip = 0.3f;             // world units
    float farClip = 400.0f;            // world units
    // Width over height of the picture; the renderer sets it from its target every frame.
    float aspect = 9.0f / 16.0f;
    // Cameras draw in rising depth, each over the picture of the ones before.
    int depth = 0;
    // The clear colour when the scene has no gradient background.
    Color backgroundColor{0.5f, 0.6f, 0.7f, 1.0f};
    // On: the picture is cleared to backgroundColor, its alpha included, and the scene's
    // gradient background is left out, so a picture cleared see-through shows the UI behind
    // the raw image that draws it (a shop card's own backdrop).
    bool solidBackground = false;

    // kNoTexture draws on the screen. Any other id draws into an offscreen picture of
    // targetSize pixels, before the screen's cameras, which RawImages naming the id show; the
    // picture stays until a camera draws to that id again. Runs without a renderer draw none.
    TextureId targetTexture = kNoTexture;
    glm::ivec2 targetSize{256, 256};

    // Frames in which the renderer drew this camera; it stays 0 in runs without a renderer.
    int RenderedFrames() const { return renderedFrames; }
    // Called by the renderer once per frame it draws this camera.
    void CountRenderedFrame() { ++renderedFrames; }

    ~Camera() override { EnabledList<Camera>::Remove(*this); }

    // World to the GL eye frame (looking down -Z), then to GL clip space.
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;
    // Where a world point shows: x from 0 (left) to 1 (right), y from 0 (bottom) to 1 (top),
    // z its distance ahead of the camera in world units (not positive when behind).
    glm::vec3 WorldToViewportPoint(const glm::vec3& worldPoint) const;

    void OnEnable() override { EnabledList<Camera>::Add(*this); }
    void OnDisable() override { EnabledList<Camera>::Remove(*this); }

private:
    friend class EnabledList<Camera>;
    int enabledSlot = -1;
    int renderedFrames = 0;
};

}  // namespace spinshot
