// The coin pickup's low-poly model: a thick gold disc standing on its edge with a raised face on
// both sides, about its own centre. CoinPickups makes it once and shares it between copies.
#pragma once

#include "engine/render/Mesh.h"

namespace spinshot {

class CoinModel
{
public:
    static constexpr float kRadius = 0.22f;     // world units, the rim
    static constexpr float kThickness = 0.06f;  // along Z, the rim; the faces stand out further
    static constexpr int kSides = 14;

    // The disc faces +Z and -Z, its rim round the Z axis.
    static Mesh Coin();
};

}  // namespace spinshot
