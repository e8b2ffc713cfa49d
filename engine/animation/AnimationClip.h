// A piece of animation: keyed curves of properties of the animated object's parts, and named
// events at clip times. Built once by scene code and shared by every Animator state that
// plays it; the Animator binds the paths to objects and samples the curves.
#pragma once

#include "engine/core/Curve.h"

#include <memory>
#include <string>
#include <vector>

namespace spinshot {

enum class AnimatedProperty
{
    PositionX,  // local position, units
    PositionY,
    PositionZ,
    RotationX,  // degrees about the part's own axis, on top of its rest rotation
    RotationY,
    RotationZ,
    ScaleX,
    ScaleY,
    ScaleZ,
    Scale,       // all three axes at once
    ImageAlpha,  // the alpha of the part's Image colour
    ImageFill,   // the part's Image fillAmount
    Float,       // a setter registered on the Animator under the curve's floatName
};

struct AnimatedCurve
{
    // The part, from the animated object down by child names joined with '/' ("Turret/Barrel");
    // empty for the animated object itself. Unused by Float curves.
    std::string path;
    AnimatedProperty property = AnimatedProperty::PositionX;
    std::string floatName;  // Float curves only
    Curve curve;            // clip seconds to value
};

// At timeSeconds of the clip the Animator calls `operation` on the animated object.
struct AnimationEvent
{
    float timeSeconds = 0.0f;
    std::string operation;
};

class AnimationClip
{
public:
    // A clip of at most lengthSeconds; a looping one starts over at its end.
    AnimationClip(std::string name, float lengthSeconds, bool loop = false);

    AnimationClip& Animate(std::string path, AnimatedProperty property, Curve curve);
    AnimationClip& AnimateFloat(std::string floatName, Curve curve);
    // The time lies within the clip.
    AnimationClip& AddEvent(float timeSeconds, std::string operation);

    const std::string& Name() const { return name; }
    float LengthSeconds() const { return lengthSeconds; }
    bool Loops() const { return loop; }
    const std::vector<AnimatedCurve>& Curves() const { return curves; }
    const std::vector<AnimationEvent>& Events() const { return events; }

private:
    std::string name;
    float lengthSeconds;
    bool loop;
    std::vector<AnimatedCurve> curves;
    std::vector<AnimationEvent> events;
};

using ClipRef = std::shared_ptr<const AnimationClip>;

}  // namespace spinshot
