// Base of every behaviour attached to a scene object. The frame loop calls the hooks in this
// order: Awake (object created and active), OnEnable, Start (before the first Update),
// then every frame Update and LateUpdate, FixedUpdate at fixed steps, and OnDisable /
// OnDestroy at the end. Override hooks as public members: the engine only lists a component
// for the per-frame hooks its class overrides, so empty hooks cost nothing.
#pragma once

#include "engine/core/ObjectId.h"
#include "engine/core/Routine.h"

#include <functional>
#include <list>
#include <type_traits>

namespace spinshot {

class GameObject;
class Transform;
class World;
struct Collision;

enum HookFlags : unsigned
{
    kHookUpdate = 1u << 0u,
    kHookFixedUpdate = 1u << 1u,
    kHookLateUpdate = 1u << 2u,
};
inline constexpr int kHookListCount = 3;

class Component
{
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Contacts are raised after the fixed step's FixedUpdate, once per newly touching pair.
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnTriggerEnter(const Collision&) {}

    GameObject& GetGameObject() const { return *owner; }
    Transform& GetTransform() const;
    World& GetWorld() const;
    ObjectId Id() const { return id; }

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    // The object is active in the hierarchy and this component is enabled.
    bool IsActiveAndEnabled() const;

    // Starts a routine kept by the caller (a field of the component): it can be stopped and
    // started again. Its next step runs at once. Routines start only on active objects.
    void StartRoutine(Routine& routine);
    // Starts a routine that the component keeps until it finishes or is stopped with the
    // component. Its first step runs at once.
    void StartRoutine(Routine&& routine);
    void StopRoutine(Routine& routine);
    void StopAllRoutines();
    // Calls `call` after `delaySeconds` of game time, unless the component is gone or inactive.
    void Invoke(std::function<void()> call, float delaySeconds);

    template <typename T> static constexpr unsigned HookMaskOf()
    {
        unsigned mask = 0;
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>)
            mask |= kHookUpdate;
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
            mask |= kHookFixedUpdate;
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
            mask |= kHookLateUpdate;
        return mask;
    }

    // One address per component class, which AddComponent records: finding a component of a
    // final class is then a comparison, not a dynamic_cast (whose name comparisons made the
    // lookups a sixth of a headless frame).
    template <typename T> static const void* TypeKeyOf()
    {
        static const char key = 0;
        return &key;
    }
    // This component as a T, or nullptr.
    template <typename T> T* As()
    {
        if constexpr (std::is_final_v<T>)
            return typeKey == TypeKeyOf<T>() ? static_cast<T*>(this) : nullptr;
        else
            return dynamic_cast<T*>(this);
    }
    template <typename T> const T* As() const { return const_cast<Component*>(this)->As<T>(); }

private:
    friend class World;
    friend class GameObject;

    GameObject* owner = nullptr;
    const void* typeKey = nullptr;
    ObjectId id;
    unsigned hooks = 0;
    int hookSlots[kHookListCount] = {-1, -1, -1};
    bool enabled = true;
    bool awoken = false;
    bool awakeQueued = false;
    bool live = false;  // OnEnable ran and OnDisable has not
    bool started = false;
    bool startQueued = false;
    bool destroyed = false;
    std::list<Routine> ownedRoutines;
};

}  // namespace spinshot
