// The daily gift's chest on the level-complete panel: hidden until DailyGift pays, then it pops
// in, its lid flies open with a burst of light and sparks, and the coins it paid rise out of it
// and stay. Game time drives it. The gift's builder wires the parts; DailyGift calls Open.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace spinshot {

class Graphic;
class RectTransform;
class Text;

class GiftChest final : public Component
{
public:
    Handle<GameObject> badge;                   // everything of the gift, shown from Open on
    Handle<RectTransform> lid;                  // lifts from where the builder put it
    Handle<Graphic> burst;                      // a ring that spreads and fades as the lid opens
    Handle<Graphic> glow;                       // the light inside the open chest
    std::vector<Handle<RectTransform>> sparks;  // fly out from the chest's mouth and fade
    Handle<RectTransform> amount;               // the coins, rising out of the chest
    Handle<Text> amountText;
    float openSeconds = 0.9f;    // from the pop to the coins in place
    float lidLiftUnits = 56.0f;  // canvas units the lid rises
    float sparkReachUnits = 150.0f;
    float amountRiseUnits = 110.0f;

    // Shows the chest and plays its opening, with "+coins" coming out of it.
    void Open(int coins);
    bool Opened() const { return opening; }
    // Seconds since Open.
    float Age() const { return ageSeconds; }

    void Awake() override;
    void Update() override;

private:
    // Puts every part where it stands `t` of the way through the opening (0 to 1).
    void Pose(float t);

    bool opening = false;
    float ageSeconds = 0.0f;
    glm::vec2 lidHome{0.0f};
    glm::vec2 amountHome{0.0f};
    std::vector<glm::vec2> sparkHomes;
    float burstAlpha = 1.0f;
    float glowAlpha = 1.0f;
};

}  // namespace spinshot
