#include "game/tower/SelectCore.h"

#include "engine/core/Log.h"

namespace spinshot {

void SelectCore::ApplyCoreMesh(int index)
{
    if (meshFilter == nullptr)
        return;
    if (index < 0 || index >= static_cast<int>(meshes.size())) {
        if (!loggedBadIndex) {
            loggedBadIndex = true;
            Log::Error("SelectCore: core mesh {} asked for, but the core holds {} meshes; the "
                       "core keeps its mesh",
                       index, meshes.size());
        }
        return;
    }
    meshFilter->mesh = meshes[static_cast<std::size_t>(index)];
}

}  // namespace spinshot
