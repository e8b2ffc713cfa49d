/*
 * Keeps one set of GL buffers and one vertex array per mesh, keyed by the mesh's address and
 * checked through a weak reference. Bind finds or uploads the copy and leaves its vertex array
 * bound; PointInstances then aims that array at one batch inside the shared instance buffer, which
 * must be the bound array buffer. DropUnused and the destructor release the copies, so they too
 * need the GL context current.
 */
#include "engine/render/gl/GlMeshCache.h"

#include "engine/render/DrawList.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cstdint>

namespace spinshot {

namespace {

const void* Offset(std::size_t bytes)
{
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(bytes));
}

}  // namespace

GlMeshCache::~GlMeshCache()
{
    for (auto& [mesh, entry] : entries)
        Free(entry);
}

const GlMeshCache::Uploaded& GlMeshCache::Bind(const MeshRef& mesh, GLuint instanceBuffer)
{
    Entry& entry = entries[mesh.get()];
    // A new entry's weak reference is empty, and one left by a dead mesh has expired, so either
    // differs from a live mesh and leads to an upload. Free comes first to release the dead mesh's
    // buffers; on a new entry it deletes only zeros.
    if (entry.mesh.lock() != mesh) {
        Free(entry);
        entry.mesh = mesh;
        Upload(*mesh, instanceBuffer, entry);
    }
    glBindVertexArray(entry.uploaded.vertexArray);
    // The reference survives later insertions into the map, but not the removal of this entry by
    // DropUnused.
    return entry.uploaded;
}

void GlMeshCache::PointInstances(std::size_t first, std::size_t stride)
{
    // GL 3.3 and ES 3.0 have no base-instance draw, so the pointers move instead: with first 10
    // and a stride of 96 bytes, reading starts at byte 960. A matrix fills four locations, one per
    // column, 16 bytes apart.
    std::size_t base = first * stride;
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(
            kModelAttribute + column, 4, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
            Offset(base + offsetof(DrawInstance, model) + column * sizeof(glm::vec4)));
    glVertexAttribPointer(kColorAttribute, 4, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                          Offset(base + offsetof(DrawInstance, color)));
    glVertexAttribPointer(kPatternAttribute, 4, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                          Offset(base + offsetof(DrawInstance, pattern)));
}

void GlMeshCache::DropUnused()
{
    for (auto it = entries.begin(); it != entries.end();) {
        if (it->second.mesh.expired()) {
            Free(it->second);
            // erase returns the next entry, so the loop advances by hand only when it keeps one.
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
}

void GlMeshCache::Free(Entry& entry)
{
    glDeleteVertexArrays(1, &entry.uploaded.vertexArray);
    glDeleteBuffers(1, &entry.vertexBuffer);
    glDeleteBuffers(1, &entry.indexBuffer);
    entry.uploaded = {};
    entry.vertexBuffer = 0;
    entry.indexBuffer = 0;
}

void GlMeshCache::Upload(const Mesh& mesh, GLuint instanceBuffer, Entry& entry)
{
    glGenVertexArrays(1, &entry.uploaded.vertexArray);
    glBindVertexArray(entry.uploaded.vertexArray);

    glGenBuffers(1, &entry.vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, entry.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Vertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(kPositionAttribute);
    glVertexAttribPointer(kPositionAttribute, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          Offset(offsetof(Vertex, position)));
    glEnableVertexAttribArray(kNormalAttribute);
    glVertexAttribPointer(kNormalAttribute, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          Offset(offsetof(Vertex, normal)));

    glGenBuffers(1, &entry.indexBuffer);
    // The vertex array records this binding, so it must be made while the array is bound, and
    // draws then need no index buffer of their own.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    entry.uploaded.indexCount = static_cast<GLsizei>(mesh.indices.size());
    // The sphere is centred on the bounding box and reaches the farthest vertex: a cube from 0 to
    // 2 gives centre (1, 1, 1) and radius about 1.73.
    entry.uploaded.boundsCentre = 0.5f * (mesh.BoundsMin() + mesh.BoundsMax());
    float radius = 0.0f;
    for (const Vertex& vertex : mesh.vertices)
        radius = std::max(radius, glm::length(vertex.position - entry.uploaded.boundsCentre));
    entry.uploaded.boundsRadius = radius;

    // The instance attributes read the shared instance buffer; each draw points them at its
    // batch.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    for (GLuint location = kModelAttribute; location <= kPatternAttribute; ++location) {
        glEnableVertexAttribArray(location);
        // Divisor 1 steps these attributes once per instance instead of once per vertex.
        glVertexAttribDivisor(location, 1);
    }
    PointInstances(0, sizeof(DrawInstance));
}

}  // namespace spinshot
