// The six planes of a view-projection matrix's clip volume, to leave out of a pass the objects it
// cannot show. The GL renderer culls large batches with it, per camera and for the shadow map.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <array>

namespace spinshot {

class ViewFrustum
{
public:
    // The volume GL's clip space keeps (-w to w on every axis) of a view-projection matrix.
    explicit ViewFrustum(const glm::mat4& viewProjection);

    // False only when the sphere lies wholly outside; spheres near a corner may pass.
    bool MayShow(const glm::vec3& centre, float radius) const;

private:
    std::array<glm::vec4, 6> planes;  // unit inward normals and offsets: inside where n.p + w >= 0
};

}  // namespace spinshot
