// Marks the shop's cards of owned skins, so a player sees what is theirs without centring every
// card: each card's child named kMarkName shows while its skin is owned. Sits on the carousel's
// object beside SnapScrolling; the shop panel's builder adds it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace spinshot {

class SnapScrolling;

class ShopCardMarks final : public Component
{
public:
    static constexpr const char* kMarkName = "Owned";

    Handle<SnapScrolling> carousel;

    void Update() override;
};

}  // namespace spinshot
