// An element that the keys' and pads' focus can rest on and that takes the arrows itself: a
// carousel steps to its next card. FocusNavigator offers each move to the focused element
// first; a move the element does not take moves the focus on.
#pragma once

namespace spinshot {

enum class MoveDirection
{
    Up,
    Down,
    Left,
    Right
};

class MoveHandler
{
public:
    // True when the element used the move.
    virtual bool OnMove(MoveDirection direction) = 0;

protected:
    ~MoveHandler() = default;
};

}  // namespace spinshot
