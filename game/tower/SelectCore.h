// Swaps the mesh of a tower's core for one of its shapes. Sits on the core template;
// CreateTower::Build calls ApplyCoreMesh on every core of the tower it builds.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

#include <vector>

namespace spinshot {

class SelectCore final : public Component
{
public:
    MeshFilter* meshFilter = nullptr;  // the holder whose mesh is replaced; may be null
    std::vector<MeshRef> meshes;       // the core shapes; the tower uses indices 0 to 3

    // Shows meshes[index] in meshFilter; does nothing without a meshFilter.
    void ApplyCoreMesh(int index);

private:
    bool loggedBadIndex = false;
};

}  // namespace spinshot
