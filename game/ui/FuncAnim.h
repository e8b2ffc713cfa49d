// Lets an animation end by switching its own object off: a hide clip carries a "DisableSelf"
// event at its end (the popup's), and the Animator on the same object calls it. No game code
// calls it.
#pragma once

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/core/Component.h"

#include <string_view>

namespace spinshot {

class FuncAnim final : public Component, public AnimationEventReceiver
{
public:
    static constexpr std::string_view kDisableSelf = "DisableSelf";

    // Deactivates the object that carries the component.
    void DisableSelf();

    bool OnAnimationEvent(std::string_view operation) override;
};

}  // namespace spinshot
