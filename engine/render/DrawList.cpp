#include "engine/render/DrawList.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>

namespace spinshot {

void DrawList::Gather(const std::vector<MeshRenderer*>& renderers)
{
    batches.clear();
    entries.clear();
    background = nullptr;

    // First pass: the batch of every drawn object and the size of every batch.
    for (const MeshRenderer* renderer : renderers) {
        const MeshFilter* filter = renderer->Filter();
        if (filter == nullptr || filter->mesh == nullptr || filter->mesh->indices.empty())
            continue;
        std::string_view shader =
            renderer->material != nullptr ? std::string_view(renderer->material->shader) : "Lit";
        if (shader == kGradientShader) {
            if (background == nullptr)
                background = renderer->material.get();
            continue;
        }
        // A scene has a few dozen batches at most: a plain search, which allocates nothing.
        auto same = [&](const DrawBatch& batch) {
            return batch.mesh == filter->mesh && batch.castShadows == renderer->castShadows &&
                   batch.shader == shader;
        };
        auto found = std::find_if(batches.begin(), batches.end(), same);
        if (found == batches.end())
            found =
                batches.insert(batches.end(), {filter->mesh, shader, renderer->castShadows, 0, 0});
        ++found->instanceCount;
        entries.push_back({renderer, static_cast<int>(found - batches.begin())});
    }

    // Second pass: every batch's instances side by side, in the order their objects came.
    int first = 0;
    for (DrawBatch& batch : batches) {
        batch.firstInstance = first;
        first += batch.instanceCount;
        batch.instanceCount = 0;
    }
    instances.resize(static_cast<std::size_t>(first));
    for (const Entry& entry : entries) {
        DrawBatch& batch = batches[static_cast<std::size_t>(entry.batch)];
        DrawInstance& instance =
            instances[static_cast<std::size_t>(batch.firstInstance + batch.instanceCount++)];
        instance.model = entry.renderer->GetTransform().LocalToWorld();
        instance.color = entry.renderer->DrawnColor();
        instance.pattern = entry.renderer->material != nullptr
                               ? entry.renderer->material->pattern.Packed()
                               : glm::vec4(0.0f);
    }
}

}  // namespace spinshot
