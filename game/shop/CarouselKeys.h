// The shop carousel for the keys and pads: sits on the carousel's viewport, where the focus can
// rest, and steps the carousel one card left or right at each arrow. The carousel keeps the
// left and right arrows even at its ends; up and down move the focus on.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/MoveHandler.h"

namespace spinshot {

class SnapScrolling;

class CarouselKeys final : public Component, public MoveHandler
{
public:
    Handle<SnapScrolling> carousel;

    bool OnMove(MoveDirection direction) override;
};

}  // namespace spinshot
