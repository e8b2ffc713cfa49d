// Position, rotation and scale of a scene object relative to its parent, and the hierarchy
// of objects. World values are derived from the parent chain when first asked for after a
// change, and kept until the object or one of its ancestors moves again.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string_view>
#include <vector>

namespace spinshot {

class GameObject;

enum class Space
{
    Self,
    World
};

class Transform
{
public:
    explicit Transform(GameObject& owner) : owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return *owner; }

    const glm::vec3& LocalPosition() const { return localPosition; }
    void SetLocalPosition(const glm::vec3& position)
    {
        localPosition = position;
        Invalidate();
    }
    const glm::quat& LocalRotation() const { return localRotation; }
    void SetLocalRotation(const glm::quat& rotation);
    const glm::vec3& LocalScale() const { return localScale; }
    void SetLocalScale(const glm::vec3& scale)
    {
        localScale = scale;
        Invalidate();
    }

    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& worldPosition);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& worldRotation);
    // World scale, exact for unrotated or uniformly scaled parents.
    glm::vec3 LossyScale() const;
    const glm::mat4& LocalToWorld() const;
    glm::vec3 TransformPoint(const glm::vec3& localPoint) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& worldPoint) const;

    glm::vec3 Forward() const;
    glm::vec3 Up() const;
    glm::vec3 Right() const;

    // Turns by `degrees` about `axis`, an axis of this object's own frame or of the world.
    void Rotate(const glm::vec3& axis, float degrees, Space space = Space::Self);

    Transform* Parent() const { return parent; }
    // With keepWorldPose the object stays where it is in the world; otherwise its local
    // values are kept and it moves with the new parent. nullptr makes it a root.
    void SetParent(Transform* newParent, bool keepWorldPose = true);
    Transform& Root();
    int ChildCount() const { return static_cast<int>(children.size()); }
    Transform& Child(int index) const;
    // The first direct child with that name, or nullptr.
    Transform* Find(std::string_view name) const;
    int SiblingIndex() const;
    bool IsChildOf(const Transform& ancestor) const;
    const std::vector<Transform*>& Children() const { return children; }

private:
    // The world values as the parent chain gives them now.
    struct World
    {
        glm::mat4 localToWorld{1.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
    };
    const World& WorldValues() const;
    // Marks this object and what hangs below it as moved. A clean object has clean ancestors,
    // so below one already marked everything is marked too.
    void Invalidate();

    GameObject* owner;
    Transform* parent = nullptr;
    std::vector<Transform*> children;
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};
    mutable World world;
    mutable bool worldStale = true;
};

}  // namespace spinshot
