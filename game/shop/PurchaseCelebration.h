// A purchase's small celebration in the shop: the preview of the skin just bought pops, sparks
// in bright colours burst out of it and fade, and a cheerful cue sounds. Listens to the shop's
// BlockContent; ShopPanel places it over the preview with its sparks made, hidden, once.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <glm/vec2.hpp>

#include <vector>

namespace spinshot {

class BlockContent;
class RectTransform;

class PurchaseCelebration final : public Component
{
public:
    Handle<BlockContent> shop;
    Handle<RectTransform> popped;               // grows and settles back: the preview
    std::vector<Handle<RectTransform>> sparks;  // hidden children of this object, at its middle
    float seconds = 0.9f;    // real time of the burst, so a slowed game does not stretch it
    float popScale = 1.12f;  // the popped rect's largest scale
    float popSeconds = 0.35f;
    float reachUnits = 300.0f;  // canvas units the farthest spark flies

    // Plays at each of the shop's purchases from now on.
    void Start() override;
    // Starts the burst from its beginning, also when one is still playing.
    void Play();
    bool Playing() const { return elapsed >= 0.0f; }
    void Update() override;

private:
    void Pose(float time);
    void Finish();

    float elapsed = -1.0f;  // seconds into the burst; below 0 while none plays
};

}  // namespace spinshot
