// The firing surface: a full-screen UI element whose press starts and whose release stops the
// shooter's firing. The event system calls it; panels drawn over it take presses away, and a
// press they come over while it is held ends there: it fires again only once pressed anew.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"

#include <glm/vec2.hpp>

namespace spinshot {

class Tap final : public Component, public PointerDownHandler, public PointerUpHandler
{
public:
    // Every pointer starts and stops the same firing: a second finger's release stops it too.
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

    // While pressed, lets go of the press once something else is on top where it went down.
    void Update() override;

    bool IsHeld() const { return held; }

private:
    bool held = false;
    glm::vec2 pressPoint{0.0f};
};

}  // namespace spinshot
