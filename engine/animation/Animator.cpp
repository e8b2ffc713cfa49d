#include "engine/animation/Animator.h"

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

namespace spinshot {

namespace {

// Clip times within this of each other are one moment: frames of 1/60 s add up with error.
constexpr double kTimeTolerance = 1e-6;
// Bounds the work of one update however short the clips between exit times are.
constexpr int kMaxStepsPerUpdate = 64;

enum PartBits : unsigned
{
    kPositionBit = 1u << 0u,
    kRotationBit = 1u << 1u,
    kScaleBit = 1u << 2u,
    kAlphaBit = 1u << 3u,
    kFillBit = 1u << 4u,
};

unsigned BitOf(AnimatedProperty property)
{
    switch (property) {
    case AnimatedProperty::PositionX:
    case AnimatedProperty::PositionY:
    case AnimatedProperty::PositionZ:
        return kPositionBit;
    case AnimatedProperty::RotationX:
    case AnimatedProperty::RotationY:
    case AnimatedProperty::RotationZ:
        return kRotationBit;
    case AnimatedProperty::ScaleX:
    case AnimatedProperty::ScaleY:
    case AnimatedProperty::ScaleZ:
    case AnimatedProperty::Scale:
        return kScaleBit;
    case AnimatedProperty::ImageAlpha:
        return kAlphaBit;
    case AnimatedProperty::ImageFill:
        return kFillBit;
    case AnimatedProperty::Float:
        break;
    }
    return 0;
}

// Where in the clip a state stands after `seconds` in it.
float ClipTime(const AnimationClip& clip, double seconds)
{
    double length = clip.LengthSeconds();
    if (length <= 0.0)
        return 0.0f;
    if (clip.Loops())
        return static_cast<float>(std::fmod(seconds, length));
    return static_cast<float>(std::min(seconds, length));
}

}  // namespace

void Animator::AddBool(std::string name, bool initial)
{
    bools[std::move(name)] = initial;
}

void Animator::AddTrigger(std::string name)
{
    firedCounts[name] = 0;
    triggers[std::move(name)] = false;
}

void Animator::SetBool(std::string_view name, bool value)
{
    auto it = bools.find(name);
    if (it == bools.end())
        return WarnOnce(name, "parameter");
    it->second = value;
}

bool Animator::GetBool(std::string_view name) const
{
    auto it = bools.find(name);
    return it != bools.end() && it->second;
}

void Animator::SetTrigger(std::string_view name)
{
    auto it = triggers.find(name);
    if (it == triggers.end())
        return WarnOnce(name, "parameter");
    it->second = true;
}

void Animator::ResetTrigger(std::string_view name)
{
    auto it = triggers.find(name);
    if (it == triggers.end())
        return WarnOnce(name, "parameter");
    it->second = false;
}

bool Animator::IsTriggerSet(std::string_view name) const
{
    auto it = triggers.find(name);
    return it != triggers.end() && it->second;
}

int Animator::TriggerFiredCount(std::string_view name) const
{
    auto it = firedCounts.find(name);
    return it != firedCounts.end() ? it->second : 0;
}

int Animator::AddLayer(std::string name)
{
    layers.push_back(Layer{std::move(name)});
    return static_cast<int>(layers.size()) - 1;
}

void Animator::AddState(std::string name, ClipRef clip, int layer)
{
    assert(layer >= 0 && layer < static_cast<int>(layers.size()) && "add the layer first");
    assert(StateIndex(name) < 0 && name != kAnyState && "state names are unique per Animator");
    states.push_back({std::move(name), std::move(clip), layer, {}});
    if (layers[static_cast<std::size_t>(layer)].entry < 0)
        layers[static_cast<std::size_t>(layer)].entry = static_cast<int>(states.size()) - 1;
}

void Animator::AddTransition(AnimatorTransition transition)
{
    int from = transition.from == kAnyState ? -1 : StateIndex(transition.from);
    int to = StateIndex(transition.to);
    bool known = to >= 0 && (from >= 0 || transition.from == kAnyState);
    assert(known && "add both states first");
    if (!known)
        return;
    int layer = states[static_cast<std::size_t>(to)].layer;
    assert((from < 0 || states[static_cast<std::size_t>(from)].layer == layer) &&
           "a transition stays within one layer");
    // Without a condition or an exit time it would be taken at every chance.
    assert((!transition.conditions.empty() || transition.exitTime.has_value()) &&
           "a transition needs a condition or an exit time");

    Transition added{from, to, layer, {}, transition.exitTime, transition.canTransitionToSelf};
    for (const AnimatorCondition& condition : transition.conditions) {
        if (auto it = triggers.find(condition.parameter); it != triggers.end()) {
            added.conditions.push_back({&it->second, &firedCounts[it->first], true});
            continue;
        }
        auto it = bools.find(condition.parameter);
        assert(it != bools.end() && "a condition names a bool or trigger added before");
        if (it != bools.end())
            added.conditions.push_back({&it->second, nullptr, condition.value});
    }
    transitions.push_back(std::move(added));
}

void Animator::AddFloatTarget(std::string name, std::function<void(float)> setter)
{
    assert(setter && "a float target needs a setter");
    auto [it, added] =
        floatTargetIndex.try_emplace(std::move(name), static_cast<int>(floatTargets.size()));
    if (added)
        floatTargets.push_back(std::move(setter));
    else
        floatTargets[static_cast<std::size_t>(it->second)] = std::move(setter);
}

void Animator::AddEventHandler(std::string operation, std::function<void()> handler)
{
    eventHandlers[std::move(operation)] = std::move(handler);
}

const std::string& Animator::CurrentState(int layer) const
{
    static const std::string kNone;
    const Layer& shown = layers.at(static_cast<std::size_t>(layer));
    int state = shown.current >= 0 ? shown.current : shown.entry;
    return state >= 0 ? states[static_cast<std::size_t>(state)].name : kNone;
}

double Animator::StateSeconds(int layer) const
{
    return layers.at(static_cast<std::size_t>(layer)).seconds;
}

void Animator::LateUpdate()
{
    if (states.empty()) {
        for (auto& [name, set] : triggers) {
            if (!set)
                continue;
            set = false;
            ++firedCounts.find(name)->second;
        }
        return;
    }
    if (boundStates < states.size())
        Bind();
    double dt = Time::DeltaTime();
    for (int layer = 0; layer < static_cast<int>(layers.size()); ++layer)
        if (!RunLayer(layer, dt))
            return;
    ApplyPose();
}

int Animator::StateIndex(std::string_view name) const
{
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name)
            return static_cast<int>(i);
    return -1;
}

void Animator::Bind()
{
    for (; boundStates < states.size(); ++boundStates) {
        State& state = states[boundStates];
        if (state.clip == nullptr)
            continue;
        for (const AnimatedCurve& curve : state.clip->Curves())
            state.targetOfCurve.push_back(BindPart(curve));
    }
}

int Animator::BindPart(const AnimatedCurve& curve)
{
    if (curve.property == AnimatedProperty::Float) {
        auto it = floatTargetIndex.find(curve.floatName);
        if (it == floatTargetIndex.end()) {
            WarnOnce(curve.floatName, "float target");
            return -1;
        }
        return it->second;
    }
    Transform* transform = FindPart(curve.path);
    if (transform == nullptr) {
        WarnOnce(curve.path, "part");
        return -1;
    }
    GameObject& object = transform->GetGameObject();
    auto found = std::find_if(parts.begin(), parts.end(),
                              [&](const Part& part) { return part.object.Get() == &object; });
    if (found == parts.end()) {
        Part& part = parts.emplace_back();
        part.object = Handle<GameObject>(object);
        part.restPosition = transform->LocalPosition();
        part.restRotation = transform->LocalRotation();
        part.restScale = transform->LocalScale();
        found = parts.end() - 1;
    }
    unsigned bit = BitOf(curve.property);
    if ((bit & (kAlphaBit | kFillBit)) != 0 && !found->image) {
        Image* image = object.GetComponent<Image>();
        if (image == nullptr) {
            WarnOnce(curve.path, "Image on part");
            return -1;
        }
        found->image = Handle<Image>(image);
        found->restAlpha = image->color.a;
        found->restFill = image->fillAmount;
    }
    found->animated |= bit;
    return static_cast<int>(found - parts.begin());
}

Transform* Animator::FindPart(std::string_view path) const
{
    Transform* at = &GetTransform();
    while (at != nullptr && !path.empty()) {
        std::size_t slash = path.find('/');
        at = at->Find(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at;
}

template <typename Visit> void Animator::ForCandidates(int layer, Visit visit) const
{
    const Layer& running = layers[static_cast<std::size_t>(layer)];
    for (const Transition& transition : transitions)
        if (transition.from < 0 && transition.layer == layer &&
            (transition.to != running.current || transition.canTransitionToSelf) &&
            Holds(transition) && !visit(transition))
            return;
    for (const Transition& transition : transitions)
        if (transition.from == running.current && Holds(transition) && !visit(transition))
            return;
}

bool Animator::Holds(const Transition& transition) const
{
    return std::all_of(
        transition.conditions.begin(), transition.conditions.end(),
        [](const Condition& c) { return c.firedCount != nullptr ? *c.flag : *c.flag == c.value; });
}

double Animator::ExitSeconds(const Layer& layer, const Transition& transition) const
{
    const ClipRef& clip = states[static_cast<std::size_t>(layer.current)].clip;
    double length = clip != nullptr ? clip->LengthSeconds() : 0.0;
    return static_cast<double>(transition.exitTime.value_or(0.0f)) * length;
}

bool Animator::RunLayer(int layer, double dt)
{
    Layer& running = layers[static_cast<std::size_t>(layer)];
    if (running.entry < 0)
        return true;
    if (running.current < 0 && !Enter(layer, running.entry))
        return false;

    double remaining = dt;
    bool atNewMoment = true;
    for (int step = 0; step < kMaxStepsPerUpdate; ++step) {
        // Parameters only change between updates, so a transition whose exit time is behind
        // can be taken only now; one whose exit time lies ahead, only when it is reached.
        if (atNewMoment) {
            atNewMoment = false;
            const Transition* ready = nullptr;
            ForCandidates(layer, [&](const Transition& transition) {
                if (transition.exitTime &&
                    running.seconds + kTimeTolerance < ExitSeconds(running, transition))
                    return true;
                ready = &transition;
                return false;
            });
            if (ready != nullptr) {
                if (!Take(layer, *ready))
                    return false;
                continue;
            }
        }
        const Transition* due = nullptr;
        double dueIn = std::numeric_limits<double>::infinity();
        ForCandidates(layer, [&](const Transition& transition) {
            if (!transition.exitTime)
                return true;
            double in = ExitSeconds(running, transition) - running.seconds;
            if (in > kTimeTolerance && in < dueIn) {
                dueIn = in;
                due = &transition;
            }
            return true;
        });
        if (due == nullptr || dueIn > remaining + kTimeTolerance)
            return Advance(layer, remaining);
        double spent = std::min(dueIn, remaining);
        if (!Advance(layer, spent) || !Take(layer, *due))
            return false;
        remaining -= spent;
        atNewMoment = true;
    }
    return true;
}

bool Animator::Enter(int layer, int state)
{
    Layer& running = layers[static_cast<std::size_t>(layer)];
    running.current = state;
    running.seconds = 0.0;
    const ClipRef& clip = states[static_cast<std::size_t>(state)].clip;
    if (clip == nullptr)
        return true;
    for (const AnimationEvent& event : clip->Events()) {
        if (event.timeSeconds > kTimeTolerance)
            break;
        if (!FireEvent(event.operation))
            return false;
    }
    return true;
}

bool Animator::Take(int layer, const Transition& transition)
{
    for (const Condition& condition : transition.conditions) {
        if (condition.firedCount == nullptr || !*condition.flag)
            continue;
        *condition.flag = false;
        ++*condition.firedCount;
    }
    return Enter(layer, transition.to);
}

bool Animator::Advance(int layer, double seconds)
{
    Layer& running = layers[static_cast<std::size_t>(layer)];
    double from = running.seconds;
    double to = from + seconds;
    running.seconds = to;
    const ClipRef& clip = states[static_cast<std::size_t>(running.current)].clip;
    if (clip == nullptr || clip->Events().empty() || seconds <= 0.0)
        return true;

    // Occurrences in (from, to]: the event times of every loop the span touches, in order.
    double length = clip->LengthSeconds();
    bool loops = clip->Loops() && length > 0.0;
    long long firstLoop = loops ? static_cast<long long>(std::floor(from / length)) : 0;
    long long lastLoop =
        loops ? static_cast<long long>(std::floor((to + kTimeTolerance) / length)) : 0;
    for (long long loop = firstLoop; loop <= lastLoop; ++loop) {
        for (const AnimationEvent& event : clip->Events()) {
            double at = static_cast<double>(loop) * length + event.timeSeconds;
            if (at <= from + kTimeTolerance || at > to + kTimeTolerance)
                continue;
            if (!FireEvent(event.operation))
                return false;
        }
    }
    return true;
}

bool Animator::FireEvent(std::string_view operation)
{
    bool taken = false;
    if (auto it = eventHandlers.find(operation); it != eventHandlers.end()) {
        it->second();
        taken = true;
    }
    const auto& components = GetGameObject().Components();
    for (std::size_t i = 0; i < components.size() && StillRunning(); ++i) {
        auto* receiver = dynamic_cast<AnimationEventReceiver*>(components[i].get());
        if (receiver != nullptr && components[i]->IsActiveAndEnabled())
            taken = receiver->OnAnimationEvent(operation) || taken;
    }
    if (!taken)
        WarnOnce(operation, "receiver for the event");
    return StillRunning();
}

bool Animator::StillRunning() const
{
    return ObjectRegistry::IsAlive(Id()) && IsActiveAndEnabled();
}

void Animator::ApplyPose()
{
    for (Part& part : parts) {
        part.position = part.restPosition;
        part.eulerDegrees = glm::vec3(0.0f);
        part.scale = part.restScale;
        part.alpha = part.restAlpha;
        part.fill = part.restFill;
    }
    for (const Layer& layer : layers) {
        if (layer.current < 0)
            continue;
        const State& state = states[static_cast<std::size_t>(layer.current)];
        if (state.clip == nullptr)
            continue;
        float time = ClipTime(*state.clip, layer.seconds);
        const std::vector<AnimatedCurve>& curves = state.clip->Curves();
        for (std::size_t i = 0; i < curves.size(); ++i) {
            int target = state.targetOfCurve[i];
            if (target < 0)
                continue;
            float value = curves[i].curve.Evaluate(time);
            if (curves[i].property == AnimatedProperty::Float) {
                floatTargets[static_cast<std::size_t>(target)](value);
                continue;
            }
            Part& part = parts[static_cast<std::size_t>(target)];
            switch (curves[i].property) {
            case AnimatedProperty::PositionX:
                part.position.x = value;
                break;
            case AnimatedProperty::PositionY:
                part.position.y = value;
                break;
            case AnimatedProperty::PositionZ:
                part.position.z = value;
                break;
            case AnimatedProperty::RotationX:
                part.eulerDegrees.x = value;
                break;
            case AnimatedProperty::RotationY:
                part.eulerDegrees.y = value;
                break;
            case AnimatedProperty::RotationZ:
                part.eulerDegrees.z = value;
                break;
            case AnimatedProperty::ScaleX:
                part.scale.x = value;
                break;
            case AnimatedProperty::ScaleY:
                part.scale.y = value;
                break;
            case AnimatedProperty::ScaleZ:
                part.scale.z = value;
                break;
            case AnimatedProperty::Scale:
                part.scale = glm::vec3(value);
                break;
            case AnimatedProperty::ImageAlpha:
                part.alpha = value;
                break;
            case AnimatedProperty::ImageFill:
                part.fill = value;
                break;
            case AnimatedProperty::Float:
                break;
            }
        }
    }
    for (const Part& part : parts) {
        GameObject* object = part.object.Get();
        if (object == nullptr)
            continue;
        Transform& transform = object->GetTransform();
        if ((part.animated & kPositionBit) != 0)
            transform.SetLocalPosition(part.position);
        if ((part.animated & kRotationBit) != 0) {
            glm::vec3 radians = glm::radians(part.eulerDegrees);
            // Turn about Y, then X, then Z, each in the part's own frame.
            transform.SetLocalRotation(part.restRotation *
                                       glm::angleAxis(radians.y, glm::vec3(0, 1, 0)) *
                                       glm::angleAxis(radians.x, glm::vec3(1, 0, 0)) *
                                       glm::angleAxis(radians.z, glm::vec3(0, 0, 1)));
        }
        if ((part.animated & kScaleBit) != 0)
            transform.SetLocalScale(part.scale);
        if (Image* image = part.image.Get()) {
            if ((part.animated & kAlphaBit) != 0)
                image->color.a = part.alpha;
            if ((part.animated & kFillBit) != 0)
                image->fillAmount = part.fill;
        }
    }
}

void Animator::WarnOnce(std::string_view name, std::string_view what)
{
    auto kind = warned.find(what);
    if (kind == warned.end())
        kind = warned.emplace(std::string(what), std::set<std::string, std::less<>>{}).first;
    if (kind->second.find(name) != kind->second.end())
        return;
    kind->second.emplace(name);
    Log::Warning("Animator on '{}' has no {} '{}'", GetGameObject().name, what, name);
}

}  // namespace spinshot
