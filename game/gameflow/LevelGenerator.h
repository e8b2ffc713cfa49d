// Lays out the road of playground pieces, each joined to the end of the one before and turned
// left and right in turn, and hides pieces far behind the tank. GameController generates the
// first pieces when the scene starts; MovePlayer extends the road and reads its points.
#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "engine/core/World.h"
#include "game/core/Singleton.h"

#include <glm/glm.hpp>

#include <vector>

namespace spinshot {

class LevelGenerator final : public Singleton<LevelGenerator>
{
public:
    Template pieceTemplate;  // a piece with children "Playground", "Line", "NextPoint",
                             // "Tower", "Wall1", "Wall2", "Wall3"
    // Two per piece in laying order: index 2k is piece k's "Playground" point (a stage point),
    // 2k+1 its "Line" point, whose parent is the piece root.
    std::vector<Handle<GameObject>> points;
    Signal<> Generated;  // raised once Generate has laid the first pieces

    // Lays `pieceCount` pieces from the origin (at least one), hides the road's last point,
    // trims and raises Generated.
    void Generate(int pieceCount);
    // Shows the last point again, lays one more piece after it and trims; Generated stays
    // silent.
    void Extend();

    GameObject* LastPiece() const { return lastPiece.Get(); }
    int TurnSign() const { return turnSign; }
    int Heading() const { return heading; }  // whole degrees about the vertical axis

private:
    GameObject& AddPiece(const glm::vec3& worldPosition);
    // Hides every point but the last four and the pieces of hidden "Line" points.
    void Trim();
    glm::vec3 NextPointOf(const GameObject& piece) const;

    Handle<GameObject> lastPiece;
    int turnSign = 1;
    int heading = 0;
};

}  // namespace spinshot
