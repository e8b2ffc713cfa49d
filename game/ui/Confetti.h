// Confetti over everything for a won level: the pieces under this object are shot up from the
// screen's two lower corners, flutter as they fall and fade out over the last part of their
// time. The celebration's recipe builds the pieces on a canvas of their own, drawn over every
// other canvas of the game; this moves them, in canvas units, with game time.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <glm/vec2.hpp>

#include <vector>

namespace spinshot {

class Image;
class RectTransform;

class Confetti final : public Component
{
public:
    float seconds = 3.0f;  // game seconds from the launch until every piece has faded out

    int PieceCount() const { return static_cast<int>(pieces.size()); }
    // A piece's centre in canvas units (y down) and its colour's alpha now.
    glm::vec2 PiecePosition(int index) const { return pieces[index].position; }
    float PieceAlpha(int index) const;

    // Launches the pieces the recipe made as this object's children.
    void Start() override;
    void Update() override;

private:
    struct Piece
    {
        Handle<RectTransform> rect;
        Handle<Image> image;
        glm::vec2 position{0.0f};
        glm::vec2 velocity{0.0f};
        float spin = 0.0f;      // radians: the flutter's phase
        float spinRate = 0.0f;  // radians per second
        float baseAlpha = 1.0f;
    };

    void Show(Piece& piece, float alpha);

    std::vector<Piece> pieces;
    float ageSeconds = 0.0f;
    float screenHeight = 1920.0f;  // canvas units; speeds scale with it
};

}  // namespace spinshot
