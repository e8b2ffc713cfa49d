// An animation state machine on a scene object: bools and triggers that game code sets,
// layers of states playing clips, transitions, and clip events calling named operations.
#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace spinshot {

class Image;

struct AnimatorCondition
{
    std::string parameter{};  // a bool or a trigger
    bool value = true;        // the bool's required value; a trigger must be set
};

struct AnimatorTransition
{
    std::string from{};  // a state's name, or Animator::kAnyState
    std::string to{};
    std::vector<AnimatorCondition> conditions{};  // all must hold
    // Fraction of the from-state's clip length to play first (1 is once through).
    std::optional<float> exitTime{};
    // Lets an any-state transition restart its target when that is the current state.
    bool canTransitionToSelf = false;
};

// How it runs, as common engines have it:
// - A trigger stays set until a transition that lists it is taken, which consumes it (once,
//   however many transitions want it), or until ResetTrigger. An Animator without any state
//   is a plain parameter store: nothing could ever take a trigger, so each update consumes
//   the set ones.
// - Each layer starts in its first state. Transitions are instant. From the current state,
//   the first transition (any-state ones first, then in the order added) whose conditions all
//   hold and whose exit time is reached is taken; an exit time is a fraction of the clip's
//   length played since the state was entered. A frame that passes an exit time leaves the
//   state at that point and spends the rest of the frame in the next state.
// - Clip events fire once each time the clip passes their time, also when a frame jumps past
//   it, and once per loop; time-0 events fire on entering the state.
// - A property that some current clip animates takes that clip's value (later layers win);
//   every other animated property returns to its rest value, the value the part had when
//   the Animator first bound it. Registered floats have no rest value.
// - Setting an unknown parameter logs a warning once and does nothing.
// The Animator evaluates in LateUpdate, so that parameters set during the frame's Update,
// routines and delayed calls take effect in the same frame.
class Animator final : public Component
{
public:
    static constexpr const char* kAnyState = "AnyState";
    static constexpr int kBaseLayer = 0;

    void AddBool(std::string name, bool initial = false);
    void AddTrigger(std::string name);

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    // How many times the trigger has been consumed since the object was created.
    int TriggerFiredCount(std::string_view name) const;

    // Layers play side by side, sharing the parameters; the base layer exists from the start.
    int AddLayer(std::string name);
    // State names are unique across layers. A state without a clip animates nothing.
    void AddState(std::string name, ClipRef clip, int layer = kBaseLayer);
    // Both states are in one layer; every condition names a parameter added before.
    void AddTransition(AnimatorTransition transition);
    // The setter that clips' Float curves of that name drive.
    void AddFloatTarget(std::string name, std::function<void(float)> setter);
    // Called for clip events of that operation, before any AnimationEventReceiver.
    void AddEventHandler(std::string operation, std::function<void()> handler);

    // The layer's current state (its first state before the first update); empty without
    // states.
    const std::string& CurrentState(int layer = kBaseLayer) const;
    // Game seconds since the layer entered its current state, loops not folded.
    double StateSeconds(int layer = kBaseLayer) const;

    void LateUpdate() override;

private:
    struct Condition
    {
        bool* flag;       // the bool's or the trigger's value
        int* firedCount;  // triggers only
        bool value;
    };
    struct Transition
    {
        int from;  // a state index, or -1 for any state
        int to;
        int layer;
        std::vector<Condition> conditions;
        std::optional<float> exitTime;
        bool canTransitionToSelf;
    };
    struct State
    {
        std::string name;
        ClipRef clip;
        int layer;
        // Per clip curve: the part, or for Float curves the float target; -1 when missing.
        std::vector<int> targetOfCurve;
    };
    struct Layer
    {
        std::string name;
        int entry = -1;
        int current = -1;
        double seconds = 0.0;
    };
    // One animated part of the object, with the pose it returns to.
    struct Part
    {
        Handle<GameObject> object;
        Handle<Image> image;
        glm::vec3 restPosition{0.0f};
        glm::quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 restScale{1.0f};
        float restAlpha = 1.0f;
        float restFill = 1.0f;
        glm::vec3 position{0.0f};
        glm::vec3 eulerDegrees{0.0f};
        glm::vec3 scale{1.0f};
        float alpha = 1.0f;
        float fill = 1.0f;
        unsigned animated = 0;  // bits of the kinds of property that clips animate
    };

    int StateIndex(std::string_view name) const;
    void Bind();
    int BindPart(const AnimatedCurve& curve);
    Transform* FindPart(std::string_view path) const;
    // Runs one layer for dt seconds; false when an event destroyed or deactivated the
    // Animator.
    bool RunLayer(int layer, double dt);
    // The transitions the layer may take now, any-state ones first, in the order added.
    template <typename Visit> void ForCandidates(int layer, Visit visit) const;
    bool Holds(const Transition& transition) const;
    double ExitSeconds(const Layer& layer, const Transition& transition) const;
    // Each returns false when an event handler destroyed or deactivated the Animator.
    bool Enter(int layer, int state);
    bool Take(int layer, const Transition& transition);
    bool Advance(int layer, double seconds);
    bool FireEvent(std::string_view operation);
    bool StillRunning() const;
    void ApplyPose();
    // Logs once per kind of thing (`what`) and name.
    void WarnOnce(std::string_view name, std::string_view what);

    std::map<std::string, bool, std::less<>> bools;
    std::map<std::string, bool, std::less<>> triggers;
    std::map<std::string, int, std::less<>> firedCounts;
    std::map<std::string, std::set<std::string, std::less<>>, std::less<>> warned;

    std::vector<Layer> layers{Layer{"Base"}};
    std::vector<State> states;
    std::vector<Transition> transitions;
    std::vector<Part> parts;
    std::vector<std::function<void(float)>> floatTargets;
    std::map<std::string, int, std::less<>> floatTargetIndex;
    std::map<std::string, std::function<void()>, std::less<>> eventHandlers;
    std::size_t boundStates = 0;
};

}  // namespace spinshot
