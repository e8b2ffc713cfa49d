// Squashes a button while a finger holds it and springs it back once the finger lifts or slides
// off, so that a press reads as a push into the screen. Scene builders add it to the button's
// object (UiBuilder::Squash); it scales that object's transform, which scales the button and
// everything under it about the rect's pivot.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerHandlers.h"

#include <glm/vec3.hpp>

namespace spinshot {

class Button;

class PressSquash final : public Component,
                          public PointerDownHandler,
                          public PointerUpHandler,
                          public PointerExitHandler
{
public:
    float pressedScale = 0.9f;       // share of the button's own scale while it is held
    float springFrequencyHz = 4.0f;  // how fast it springs back
    float springDamping = 0.45f;     // damping ratio of the spring back: below 1 it overshoots

    // The share of its own scale the button shows now: 1 at rest.
    float Squash() const { return squash; }
    bool Held() const { return held; }

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;
    // Steps the spring in real time (a paused game still answers presses). After the object's
    // Animator, when it has one, so that a breathing button squashes what the animation shows.
    void LateUpdate() override;
    // A button switched off mid-press comes back at its own scale.
    void OnDisable() override;

private:
    void Release();
    void Write(float value);

    Handle<Button> button;
    bool held = false;
    bool moving = false;
    float squash = 1.0f;
    float velocity = 0.0f;     // of squash, per second
    glm::vec3 ownScale{1.0f};  // the scale the button has when not squashed
    glm::vec3 written{1.0f};   // the last scale this wrote; anything else was set by others
};

}  // namespace spinshot
