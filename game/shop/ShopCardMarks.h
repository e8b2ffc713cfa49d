// Marks the shop's cards, so a player sees what is theirs without centring every card: each
// card's child named kMarkName shows while its skin is owned and not worn, its child named
// kEquippedMarkName while the tank wears it, and the frame of that card takes equippedColor.
// Sits on the carousel's object beside SnapScrolling; the shop panel's builder adds it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Color.h"

namespace spinshot {

class SnapScrolling;

class ShopCardMarks final : public Component
{
public:
    static constexpr const char* kMarkName = "Owned";
    static constexpr const char* kEquippedMarkName = "Equipped";

    Handle<SnapScrolling> carousel;
    // The card's own image: its frame round the picture.
    Color frameColor{1.0f};
    Color equippedColor{0.02f, 0.84f, 0.63f, 1.0f};

    void Update() override;
};

}  // namespace spinshot
