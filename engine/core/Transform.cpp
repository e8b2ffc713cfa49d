#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/World.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cassert>

namespace spinshot {

void Transform::SetLocalRotation(const glm::quat& rotation)
{
    localRotation = glm::normalize(rotation);
    Invalidate();
}

void Transform::Invalidate()
{
    if (worldStale)
        return;
    worldStale = true;
    for (Transform* child : children)
        child->Invalidate();
}

const Transform::World& Transform::WorldValues() const
{
    if (!worldStale)
        return world;
    // Translation times rotation times scale, written out: the rotation's columns scaled, the
    // position beside them. A turning tower's every segment goes through here every frame.
    glm::mat3 turn = glm::mat3_cast(localRotation);
    glm::mat4 local(glm::vec4(turn[0] * localScale.x, 0.0f),
                    glm::vec4(turn[1] * localScale.y, 0.0f),
                    glm::vec4(turn[2] * localScale.z, 0.0f), glm::vec4(localPosition, 1.0f));
    if (parent != nullptr) {
        const World& above = parent->WorldValues();
        world.localToWorld = above.localToWorld * local;
        world.rotation = glm::normalize(above.rotation * localRotation);
        world.scale = above.scale * localScale;
    } else {
        world.localToWorld = local;
        world.rotation = localRotation;
        world.scale = localScale;
    }
    worldStale = false;
    return world;
}

const glm::mat4& Transform::LocalToWorld() const
{
    return WorldValues().localToWorld;
}

glm::vec3 Transform::Position() const
{
    return parent != nullptr ? parent->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(const glm::vec3& worldPosition)
{
    SetLocalPosition(parent != nullptr ? parent->InverseTransformPoint(worldPosition)
                                       : worldPosition);
}

glm::quat Transform::Rotation() const
{
    return WorldValues().rotation;
}

void Transform::SetRotation(const glm::quat& worldRotation)
{
    glm::quat rotation = glm::normalize(worldRotation);
    localRotation =
        parent != nullptr ? glm::normalize(glm::inverse(parent->Rotation()) * rotation) : rotation;
    Invalidate();
}

glm::vec3 Transform::LossyScale() const
{
    return WorldValues().scale;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& localPoint) const
{
    return glm::vec3(LocalToWorld() * glm::vec4(localPoint, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& worldPoint) const
{
    return glm::vec3(glm::inverse(LocalToWorld()) * glm::vec4(worldPoint, 1.0f));
}

glm::vec3 Transform::Forward() const
{
    return Rotation() * math::kForward;
}

glm::vec3 Transform::Up() const
{
    return Rotation() * math::kUp;
}

glm::vec3 Transform::Right() const
{
    return Rotation() * math::kRight;
}

void Transform::Rotate(const glm::vec3& axis, float degrees, Space space)
{
    glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    if (space == Space::Self)
        SetLocalRotation(localRotation * turn);
    else
        SetRotation(turn * Rotation());
}

void Transform::SetParent(Transform* newParent, bool keepWorldPose)
{
    assert(newParent != this && "an object cannot be its own parent");
    assert((newParent == nullptr || !newParent->IsChildOf(*this)) &&
           "parenting an object to its own descendant makes a loop");
    if (newParent == parent)
        return;
    bool wasActive = owner->ActiveInHierarchy();
    glm::vec3 worldPosition = Position();
    glm::quat worldRotation = Rotation();
    glm::vec3 worldScale = LossyScale();
    if (parent != nullptr)
        std::erase(parent->children, this);
    parent = newParent;
    if (parent != nullptr)
        parent->children.push_back(this);
    if (keepWorldPose) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        glm::vec3 parentScale = parent != nullptr ? parent->LossyScale() : glm::vec3(1.0f);
        SetLocalScale(worldScale / parentScale);
    }
    Invalidate();
    bool nowActive = owner->ActiveInHierarchy();
    if (wasActive != nowActive && !owner->IsDestroyed())
        owner->GetWorld().PropagateActivation(*owner, nowActive);
}

Transform& Transform::Root()
{
    Transform* root = this;
    while (root->parent != nullptr)
        root = root->parent;
    return *root;
}

Transform& Transform::Child(int index) const
{
    assert(index >= 0 && index < ChildCount() && "child index out of range");
    return *children[static_cast<std::size_t>(index)];
}

Transform* Transform::Find(std::string_view name) const
{
    for (Transform* child : children)
        if (child->owner->name == name)
            return child;
    return nullptr;
}

int Transform::SiblingIndex() const
{
    if (parent == nullptr)
        return 0;
    auto it = std::find(parent->children.begin(), parent->children.end(), this);
    return static_cast<int>(it - parent->children.begin());
}

bool Transform::IsChildOf(const Transform& ancestor) const
{
    for (const Transform* t = this; t != nullptr; t = t->parent)
        if (t == &ancestor)
            return true;
    return false;
}

}  // namespace spinshot
