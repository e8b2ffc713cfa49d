// The firing surface: a full-screen UI element whose press starts and whose release stops the
// shooter's firing. The event system calls it; panels drawn over it take presses away.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"

namespace spinshot {

class Tap final : public Component, public PointerDownHandler, public PointerUpHandler
{
public:
    // Every pointer starts and stops the same firing: a second finger's release stops it too.
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
};

}  // namespace spinshot
