#include "engine/render/DrawList.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <functional>

namespace spinshot {

std::size_t DrawList::KeyHash::operator()(const Key& key) const
{
    std::size_t hash = std::hash<const Mesh*>{}(key.mesh);
    hash ^= std::hash<std::string_view>{}(key.shader) + 0x9e3779b9u + (hash << 6u) + (hash >> 2u);
    return hash ^ (key.castShadows ? 1u : 0u);
}

void DrawList::Gather(const std::vector<MeshRenderer*>& renderers)
{
    batches.clear();
    entries.clear();
    batchOfKey.clear();
    background = nullptr;

    // First pass: the batch of every drawn object and the size of every batch.
    for (const MeshRenderer* renderer : renderers) {
        const MeshFilter* filter = renderer->GetGameObject().GetComponent<MeshFilter>();
        if (filter == nullptr || filter->mesh == nullptr || filter->mesh->indices.empty())
            continue;
        std::string_view shader =
            renderer->material != nullptr ? std::string_view(renderer->material->shader) : "Lit";
        if (shader == kGradientShader) {
            if (background == nullptr)
                background = renderer->material.get();
            continue;
        }
        Key key{filter->mesh.get(), shader, renderer->castShadows};
        auto [it, added] = batchOfKey.try_emplace(key, static_cast<int>(batches.size()));
        if (added)
            batches.push_back({filter->mesh, shader, key.castShadows, 0, 0});
        ++batches[static_cast<std::size_t>(it->second)].instanceCount;
        entries.push_back({renderer, it->second});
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
        instance.color = entry.renderer->ShownColor();
    }
}

}  // namespace spinshot
