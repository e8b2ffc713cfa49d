#include "engine/core/GameObject.h"

#include "engine/core/World.h"

namespace spinshot {

GameObject::GameObject(World& world, ObjectId id, std::string name)
    : name(std::move(name)), world(&world), id(id), transform(*this)
{}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, Transform* parent)
{
    GameObject& object = World::Current().CreateObject(std::move(name));
    if (parent != nullptr)
        object.GetTransform().SetParent(parent, false);
    return object;
}

bool GameObject::ActiveInHierarchy() const
{
    for (const Transform* t = &transform; t != nullptr; t = t->Parent())
        if (!t->GetGameObject().activeSelf)
            return false;
    return true;
}

bool GameObject::IsPersistent() const
{
    const Transform* root = &transform;
    while (root->Parent() != nullptr)
        root = root->Parent();
    return root->GetGameObject().persistent;
}

void GameObject::SetActive(bool value)
{
    if (activeSelf == value || destroyed)
        return;
    bool wasActive = ActiveInHierarchy();
    activeSelf = value;
    if (wasActive != ActiveInHierarchy())
        world->PropagateActivation(*this, !wasActive);
}

void GameObject::Attach(std::unique_ptr<Component> component, unsigned hookMask)
{
    Component& added = *component;
    added.owner = this;
    added.id = world->registry.Allocate();
    added.hooks = hookMask;
    components.push_back(std::move(component));
    if (!destroyed && ActiveInHierarchy())
        world->ActivateComponent(added);
}

}  // namespace spinshot
