// Triangle mesh data in an object's own coordinates, generated in code and shared between
// objects. The renderer uploads it; game code only builds and swaps meshes.
#pragma once

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace spinshot {

struct Vertex
{
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
};

class Mesh
{
public:
    std::string name;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle, counter-clockwise seen from outside

    // Adds a flat-shaded triangle.
    void AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);
    // Adds a flat-shaded quad a-b-c-d (counter-clockwise).
    void AddQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d);
    // Appends another mesh moved by `offset`.
    void Append(const Mesh& other, const glm::vec3& offset = glm::vec3(0.0f));
    glm::vec3 BoundsMin() const;
    glm::vec3 BoundsMax() const;
};

using MeshRef = std::shared_ptr<const Mesh>;

}  // namespace spinshot
