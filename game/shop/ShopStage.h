// The shop's stage, out of sight of the level: one model of each skin on a turntable, a camera
// per skin that draws its card's picture, and the preview camera that shows the skin of the
// centred card turning. The stage is shown only while the shop is open (the preview camera is
// on, as UIController switches it), and each card camera draws once and then goes off, so the
// stage costs nothing while the shop is closed. Sits on an object of its own; ShopPanel builds it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <glm/vec3.hpp>

#include <vector>

namespace spinshot {

class Camera;
class GameObject;
class Light;
class SnapScrolling;

class ShopStage final : public Component
{
public:
    Handle<GameObject> stage;                    // the turntables and the card cameras
    std::vector<Handle<GameObject>> turntables;  // skin N's model turns on turntable N
    std::vector<Handle<Camera>> cardCameras;     // camera N draws card N's picture
    Handle<Camera> previewCamera;                // not under `stage`: it says whether to show it
    Handle<SnapScrolling> carousel;
    // In the stage's frame, by skin: where the preview camera stands against the skin's
    // turntable, and the height above it that it looks at, so that the skin shows whole.
    struct PreviewView
    {
        glm::vec3 offset{0.0f, 1.0f, 3.0f};
        float lookHeight = 0.2f;
    };
    std::vector<PreviewView> previewViews;  // a skin without one leaves the camera where it is
    // The stage turns as it opens so that the sun lights it as it lights the level seen by
    // the game's camera: the sun then shines sunYawDegrees to the right of the stage cameras'
    // view, whose yaw in the stage's frame is viewYawDegrees.
    Handle<Light> sun;
    float sunYawDegrees = 60.0f;
    float viewYawDegrees = 180.0f;

    // The centred card's skin, or 0 when the carousel is gone or names no turntable.
    int PreviewedSkin() const;

    // Before the frame is drawn: shows or hides the stage, switches off the card cameras
    // that have drawn, and moves the preview camera to the centred card's skin.
    void LateUpdate() override;

private:
    void FaceTheSun(GameObject& shown);
};

}  // namespace spinshot
