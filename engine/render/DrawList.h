// One frame's drawing work, gathered from the enabled mesh renderers: objects that share a mesh,
// a shader and shadow casting form one batch, drawn with a single instanced call, so the number
// of batches does not grow with the number of objects. The GL renderer fills one per frame and
// reuses its storage; it holds no GL state, so tests check the grouping directly.
#pragma once

#include "engine/render/Color.h"
#include "engine/render/Mesh.h"

#include <glm/mat4x4.hpp>

#include <string_view>
#include <vector>

namespace spinshot {

class Material;
class MeshRenderer;

struct DrawInstance
{
    glm::mat4 model{1.0f};    // object to world
    Color color{1.0f};        // the renderer's own material's "_Color", its flash laid over
    glm::vec4 pattern{0.0f};  // its material's SurfacePattern, Packed
};

struct DrawBatch
{
    MeshRef mesh;             // shared by every instance of the batch
    std::string_view shader;  // the materials' shader name
    bool castShadows = true;
    int firstInstance = 0;  // into Instances()
    int instanceCount = 0;
};

class DrawList
{
public:
    static constexpr std::string_view kGradientShader = "Gradient";

    // Replaces the list with the given renderers' objects. A renderer draws when its object has
    // a MeshFilter with a non-empty mesh; one whose material uses the gradient shader is the
    // background instead (the first one found), drawn behind everything and never batched.
    void Gather(const std::vector<MeshRenderer*>& renderers);

    const std::vector<DrawBatch>& Batches() const { return batches; }
    const std::vector<DrawInstance>& Instances() const { return instances; }
    // The background's material, or nullptr when the scene has none.
    const Material* Background() const { return background; }

private:
    struct Entry
    {
        const MeshRenderer* renderer;
        int batch;
    };

    std::vector<DrawBatch> batches;
    std::vector<DrawInstance> instances;
    std::vector<Entry> entries;
    const Material* background = nullptr;
};

}  // namespace spinshot
