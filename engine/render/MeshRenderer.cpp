/*
 * Caches the object's MeshFilter in a handle and searches again whenever that handle yields null,
 * including after a failed search.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"

namespace spinshot {

MeshFilter* MeshRenderer::Filter() const
{
    MeshFilter* found = filter.Get();
    if (found == nullptr) {
        found = GetGameObject().GetComponent<MeshFilter>();
        filter = Handle<MeshFilter>(found);
    }
    return found;
}

}  // namespace spinshot
