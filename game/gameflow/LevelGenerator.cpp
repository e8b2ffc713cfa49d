#include "game/gameflow/LevelGenerator.h"

#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"

#include <cassert>

namespace spinshot {

namespace {

constexpr int kMinTurnDegrees = 20;
constexpr int kMaxTurnDegreesExclusive = 70;
// The last two pieces stay shown: the tank stands on one and drives towards the other.
constexpr std::size_t kShownPoints = 4;

Transform& ChildOf(const GameObject& piece, std::string_view name)
{
    Transform* child = piece.GetTransform().Find(name);
    assert(child != nullptr && "the piece template lacks a child the road needs");
    return *child;
}

}  // namespace

void LevelGenerator::Generate(int pieceCount)
{
    GameObject* piece = &AddPiece(glm::vec3(0.0f));
    --pieceCount;
    while (true) {
        lastPiece = Handle<GameObject>(piece);
        if (pieceCount <= 0)
            break;
        piece = &AddPiece(NextPointOf(*piece));
        --pieceCount;
    }
    points.back()->SetActive(false);
    Trim();
    Generated.Invoke();
}

void LevelGenerator::Extend()
{
    assert(lastPiece && "Extend needs a road laid by Generate");
    points.back()->SetActive(true);
    lastPiece = Handle<GameObject>(AddPiece(NextPointOf(*lastPiece)));
    points.back()->SetActive(false);
    Trim();
}

GameObject& LevelGenerator::AddPiece(const glm::vec3& worldPosition)
{
    // The range is mirrored for left turns, so both directions turn by 20 to 69 degrees.
    heading += turnSign * Random::Range(kMinTurnDegrees, kMaxTurnDegreesExclusive);
    turnSign = -turnSign;
    GameObject& piece = GetWorld().Instantiate(
        pieceTemplate, worldPosition, math::Yaw(static_cast<float>(heading)), &GetTransform());
    Transform& transform = piece.GetTransform();
    glm::vec3 placed = transform.Position();
    transform.SetLocalPosition(glm::vec3(placed.x, 0.0f, placed.z));
    points.emplace_back(ChildOf(piece, "Playground").GetGameObject());
    points.emplace_back(ChildOf(piece, "Line").GetGameObject());
    return piece;
}

void LevelGenerator::Trim()
{
    for (std::size_t k = 0; k + kShownPoints < points.size(); ++k) {
        GameObject* point = points[k].Get();
        if (point == nullptr || !point->ActiveInHierarchy())
            continue;
        point->SetActive(false);
        if (k % 2 == 1)
            point->GetTransform().Parent()->GetGameObject().SetActive(false);
    }
}

glm::vec3 LevelGenerator::NextPointOf(const GameObject& piece) const
{
    return ChildOf(piece, "NextPoint").Position();
}

}  // namespace spinshot
