/*
 * Builds flat-shaded geometry by giving each triangle three vertices of its own, so that
 * neighbouring faces keep separate normals, and measures the extent of the result. Indices count
 * from the start of the vertex list, so each addition notes the list's size first and numbers from
 * there.
 */
#include "engine/render/Mesh.h"

#include <glm/glm.hpp>

#include <limits>

namespace spinshot {

void Mesh::AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c)
{
    glm::vec3 normal = glm::cross(b - a, c - a);
    float length = glm::length(normal);
    // Corners that coincide or lie in a line give a zero cross product; the upward normal avoids a
    // division by zero.
    normal = length > 0.0f ? normal / length : glm::vec3(0.0f, 1.0f, 0.0f);
    auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.push_back({a, normal});
    vertices.push_back({b, normal});
    vertices.push_back({c, normal});
    indices.insert(indices.end(), {base, base + 1, base + 2});
}

void Mesh::AddQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d)
{
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

void Mesh::Append(const Mesh& other, const glm::vec3& offset)
{
    auto base = static_cast<std::uint32_t>(vertices.size());
    for (Vertex vertex : other.vertices) {
        vertex.position += offset;
        vertices.push_back(vertex);
    }
    for (std::uint32_t index : other.indices)
        indices.push_back(base + index);
}

glm::vec3 Mesh::BoundsMin() const
{
    // Starts at the largest float, so the first vertex replaces it.
    glm::vec3 result(std::numeric_limits<float>::max());
    for (const Vertex& vertex : vertices)
        result = glm::min(result, vertex.position);
    return vertices.empty() ? glm::vec3(0.0f) : result;
}

glm::vec3 Mesh::BoundsMax() const
{
    glm::vec3 result(std::numeric_limits<float>::lowest());
    for (const Vertex& vertex : vertices)
        result = glm::max(result, vertex.position);
    return vertices.empty() ? glm::vec3(0.0f) : result;
}

}  // namespace spinshot
