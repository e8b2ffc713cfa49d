#include "game/art/CoinModel.h"

#include "engine/render/MeshFactory.h"

#include <glm/gtc/matrix_transform.hpp>

namespace spinshot {

namespace {

constexpr float kFaceRadius = 0.72f * CoinModel::kRadius;
constexpr float kFaceThickness = 1.5f * CoinModel::kThickness;

// A prism about +Y turned to lie about +Z, centred on the origin.
Mesh Disc(float radius, float thickness)
{
    Mesh upright =
        MeshFactory::Prism(CoinModel::kSides, radius, -0.5f * thickness, 0.5f * thickness);
    glm::mat4 lying =
        glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f));
    return MeshFactory::Transformed(upright, lying);
}

}  // namespace

Mesh CoinModel::Coin()
{
    Mesh coin = Disc(kRadius, kThickness);
    coin.Append(Disc(kFaceRadius, kFaceThickness));
    coin.name = "Coin";
    return coin;
}

}  // namespace spinshot
