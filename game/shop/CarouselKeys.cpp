#include "game/shop/CarouselKeys.h"

#include "game/shop/SnapScrolling.h"

namespace spinshot {

bool CarouselKeys::OnMove(MoveDirection direction)
{
    if (direction != MoveDirection::Left && direction != MoveDirection::Right)
        return false;
    if (SnapScrolling* cards = carousel.Get())
        cards->Step(direction == MoveDirection::Left ? -1 : 1);
    return true;
}

}  // namespace spinshot
