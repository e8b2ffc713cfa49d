// The GPU copies of meshes: each mesh is uploaded once, the first time it is drawn, and kept
// while its MeshRef lives. The vertex array also reads the per-instance model matrix, colour
// and pattern from GlRenderer's instance buffer. GlRenderer calls it in the frame's render phase.
#pragma once

#include "engine/render/Mesh.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <unordered_map>

namespace spinshot {

class GlMeshCache
{
public:
    // Attribute locations the shaders read.
    static constexpr GLuint kPositionAttribute = 0;
    static constexpr GLuint kNormalAttribute = 1;
    static constexpr GLuint kModelAttribute = 2;  // four columns: 2 to 5
    static constexpr GLuint kColorAttribute = 6;
    static constexpr GLuint kPatternAttribute = 7;

    struct Uploaded
    {
        GLuint vertexArray = 0;
        GLsizei indexCount = 0;
        // A sphere around the mesh, in its own coordinates.
        glm::vec3 boundsCentre{0.0f};
        float boundsRadius = 0.0f;
    };

    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // The mesh's vertex array, uploading it when it is new; binds it.
    const Uploaded& Bind(const MeshRef& mesh, GLuint instanceBuffer);
    // Points the bound vertex array's instance attributes at the instances from `first` on.
    static void PointInstances(std::size_t first, std::size_t stride);
    // Frees the copies of meshes no one holds any more.
    void DropUnused();
    std::size_t Size() const { return entries.size(); }

private:
    struct Entry
    {
        std::weak_ptr<const Mesh> mesh;  // a freed mesh's address may come back for a new one
        GLuint vertexBuffer = 0;
        GLuint indexBuffer = 0;
        Uploaded uploaded;
    };

    static void Free(Entry& entry);
    static void Upload(const Mesh& mesh, GLuint instanceBuffer, Entry& entry);

    std::unordered_map<const Mesh*, Entry> entries;
};

}  // namespace spinshot
