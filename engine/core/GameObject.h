// A scene object: a name, a tag, an active flag, a transform and components. Only the World
// creates and frees objects; code creates them through World or GameObject::Create.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/ObjectId.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace spinshot {

class World;

class GameObject
{
public:
    GameObject(World& world, ObjectId id, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    // Creates an object in the current world, optionally as a child (keeping local zero pose).
    static GameObject& Create(std::string name, Transform* parent = nullptr);

    std::string name;
    std::string tag = "Untagged";

    ObjectId Id() const { return id; }
    World& GetWorld() const { return *world; }
    Transform& GetTransform() { return transform; }
    const Transform& GetTransform() const { return transform; }
    bool CompareTag(std::string_view value) const { return tag == value; }

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const;
    // Deactivating calls OnDisable down the hierarchy and stops the object's routines;
    // activating calls Awake where it never ran, then OnEnable.
    void SetActive(bool value);
    bool IsDestroyed() const { return destroyed; }
    // True for objects that survive scene loads (the root's flag counts).
    bool IsPersistent() const;

    template <typename T> T& AddComponent()
    {
        static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
        auto component = std::make_unique<T>();
        T& result = *component;
        component->typeKey = Component::TypeKeyOf<T>();
        Attach(std::move(component), Component::HookMaskOf<T>());
        return result;
    }

    template <typename T> T* GetComponent() const
    {
        for (const auto& component : components)
            if (!component->destroyed)
                if (T* typed = component->template As<T>())
                    return typed;
        return nullptr;
    }

    // Depth first, this object first; inactive objects only when asked for.
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (!includeInactive && !ActiveInHierarchy())
            return nullptr;
        if (T* own = GetComponent<T>())
            return own;
        for (Transform* child : transform.Children())
            if (T* found = child->GetGameObject().GetComponentInChildren<T>(includeInactive))
                return found;
        return nullptr;
    }

    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const
    {
        if (!includeInactive && !ActiveInHierarchy())
            return;
        for (const auto& component : components)
            if (!component->destroyed)
                if (T* typed = component->template As<T>())
                    out.push_back(typed);
        for (Transform* child : transform.Children())
            child->GetGameObject().GetComponentsInChildren<T>(out, includeInactive);
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

private:
    friend class World;

    void Attach(std::unique_ptr<Component> component, unsigned hookMask);

    World* world;
    ObjectId id;
    Transform transform;
    std::vector<std::unique_ptr<Component>> components;
    bool activeSelf = true;
    bool destroyed = false;
    bool freeing = false;  // World::FreeDestroyed's mark of an object it is freeing
    bool persistent = false;
};

}  // namespace spinshot
