// What a contact hook receives: the other object, its collider component and where they met.
// The physics layer fills it; the tag to test is the other object's tag.
#pragma once

#include <glm/vec3.hpp>

namespace spinshot {

class Component;
class GameObject;

struct Collision
{
    GameObject* other = nullptr;
    Component* otherCollider = nullptr;
    glm::vec3 point{0.0f};
};

}  // namespace spinshot
