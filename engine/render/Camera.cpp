#include "engine/render/Camera.h"

#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

namespace spinshot {

glm::mat4 Camera::ViewMatrix() const
{
    // The engine's frame has +X right of +Z forward; GL's eye frame looks down -Z, so forward
    // flips sign on the way in.
    const Transform& transform = GetTransform();
    glm::mat3 axes = glm::mat3_cast(glm::conjugate(transform.Rotation()));
    glm::mat4 view(1.0f);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            view[column][row] = (row == 2 ? -1.0f : 1.0f) * axes[column][row];
    glm::vec3 eye = transform.Position();
    glm::vec3 moved = glm::mat3(view) * eye;
    view[3] = glm::vec4(-moved, 1.0f);
    return view;
}

glm::mat4 Camera::ProjectionMatrix() const
{
    return glm::perspective(glm::radians(fieldOfViewDegrees), aspect, nearClip, farClip);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& worldPoint) const
{
    glm::vec4 eye = ViewMatrix() * glm::vec4(worldPoint, 1.0f);
    glm::vec4 clip = ProjectionMatrix() * eye;
    float ahead = -eye.z;
    if (clip.w <= 0.0f)
        return {0.5f, 0.5f, ahead};
    glm::vec3 ndc = glm::vec3(clip) / clip.w;
    return {0.5f * ndc.x + 0.5f, 0.5f * ndc.y + 0.5f, ahead};
}

}  // namespace spinshot
