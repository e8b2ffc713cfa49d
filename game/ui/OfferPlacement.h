// Keeps the second-chance offer off the tower's firing band, where the failed shot's segment or
// wall flashes red: when the offer opens it finds the band on the screen through the camera,
// puts the card in the largest part of the screen the band leaves free (below, above, right or
// left of it), shrunk where no part holds it whole, and dims the screen above and below the
// band only, so the band reads as a lit strip across the screen.
// Sits on the offer's panel beside SecondChance; SecondChancePanel wires it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Rect.h"

#include <glm/vec2.hpp>

#include <array>
#include <optional>

namespace spinshot {

class Camera;
class GameController;
class RectTransform;
class SecondChance;

class OfferPlacement final : public Component
{
public:
    Handle<Camera> camera;  // the stage's camera
    Handle<RectTransform> card;
    glm::vec2 cardSize{840.0f, 880.0f};  // canvas units, unscaled
    // Dimming rects above the band and below it.
    std::array<Handle<RectTransform>, 2> dims;
    // The band: a ring around the tower's axis as wide as the tiers or the outermost wall the
    // stage shows, this high around the firing height above the stage's road (world units).
    float towerRadius = 1.1f;
    std::array<float, 3> wallRadii{1.6f, 1.9f, 2.2f};  // Wall1, Wall2, Wall3
    float bandHalfHeight = 0.3f;
    float firingHeight = 0.3f;
    float margin = 24.0f;  // canvas units kept between the card, the band and the screen's edge
    // Canvas units at the bottom the card keeps clear of: the banner's strip.
    float bottomReserve = 170.0f;

    // The band as the screen shows it now, in canvas units; none without camera or tower.
    std::optional<Rect> BandRect() const;
    // Places the card and the dimming for the band as it is now; without a band to keep
    // clear of, the card stays where the scene put it.
    void Place();
    // The card's scale as last placed.
    float CardScale() const { return cardScale; }

    // Places at every Opened of the offer on this object.
    void Start() override;
    // Places again when the screen changes size while the offer shows.
    void LateUpdate() override;

private:
    glm::vec2 CanvasSize() const;
    void SetRect(RectTransform& rect, const Rect& area) const;

    Handle<SecondChance> offer;
    Handle<GameController> controller;
    glm::vec2 placedFor{0.0f};
    float cardScale = 1.0f;
};

}  // namespace spinshot
