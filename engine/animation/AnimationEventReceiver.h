// What a component implements to take animation events: the Animator on the same object
// calls it with the event's operation name at the event's clip time, during LateUpdate.
#pragma once

#include <string_view>

namespace spinshot {

class AnimationEventReceiver
{
public:
    // Returns whether the operation is one of this component's; the Animator warns once about
    // an event no receiver and no registered handler takes.
    virtual bool OnAnimationEvent(std::string_view operation) = 0;

protected:
    AnimationEventReceiver() = default;
    AnimationEventReceiver(const AnimationEventReceiver&) = default;
    AnimationEventReceiver& operator=(const AnimationEventReceiver&) = default;
    virtual ~AnimationEventReceiver() = default;
};

}  // namespace spinshot
