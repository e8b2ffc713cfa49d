// Holds the mesh an object shows; swapping the mesh changes the shape drawn.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace spinshot {

class MeshFilter final : public Component
{
public:
    MeshRef mesh;
};

}  // namespace spinshot
