#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cassert>

namespace spinshot {

AnimationClip::AnimationClip(std::string name, float lengthSeconds, bool loop)
    : name(std::move(name)), lengthSeconds(lengthSeconds), loop(loop)
{
    assert(lengthSeconds >= 0.0f && "a clip cannot last less than nothing");
}

AnimationClip& AnimationClip::Animate(std::string path, AnimatedProperty property, Curve curve)
{
    assert(property != AnimatedProperty::Float && "Float curves name a setter: use AnimateFloat");
    curves.push_back({std::move(path), property, {}, std::move(curve)});
    return *this;
}

AnimationClip& AnimationClip::AnimateFloat(std::string floatName, Curve curve)
{
    curves.push_back({{}, AnimatedProperty::Float, std::move(floatName), std::move(curve)});
    return *this;
}

AnimationClip& AnimationClip::AddEvent(float timeSeconds, std::string operation)
{
    assert(timeSeconds >= 0.0f && timeSeconds <= lengthSeconds &&
           "an animation event must lie within its clip");
    // Kept in time order: the Animator fires a span's events in the order they happen.
    auto after = std::upper_bound(
        events.begin(), events.end(), timeSeconds,
        [](float time, const AnimationEvent& event) { return time < event.timeSeconds; });
    events.insert(after, {timeSeconds, std::move(operation)});
    return *this;
}

}  // namespace spinshot
