#include "engine/render/ViewFrustum.h"

#include <glm/glm.hpp>

namespace spinshot {

ViewFrustum::ViewFrustum(const glm::mat4& viewProjection)
{
    // Each clip plane is the fourth row plus or minus one of the others.
    glm::mat4 rows = glm::transpose(viewProjection);
    for (int axis = 0; axis < 3; ++axis) {
        planes[static_cast<std::size_t>(2 * axis)] = rows[3] + rows[axis];
        planes[static_cast<std::size_t>(2 * axis + 1)] = rows[3] - rows[axis];
    }
    for (glm::vec4& plane : planes)
        plane /= glm::length(glm::vec3(plane));
}

bool ViewFrustum::MayShow(const glm::vec3& centre, float radius) const
{
    for (const glm::vec4& plane : planes)
        if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius)
            return false;
    return true;
}

}  // namespace spinshot
