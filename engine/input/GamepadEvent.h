// One button of a game controller going down or up. The platform layer maps its controllers'
// buttons (and the left stick, as the d-pad) to PadButton; buttons the game has no use for are
// not reported.
#pragma once

namespace spinshot {

enum class PadButton
{
    A,
    B,
    Start,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,  // the last button: GamepadInput sizes its tables by it
};

enum class PadAction
{
    Down,
    Up
};

struct GamepadEvent
{
    PadAction action = PadAction::Down;
    PadButton button = PadButton::A;
    int pad = 0;  // the platform's id of the controller, kept while it stays plugged in

    bool operator==(const GamepadEvent&) const = default;
};

}  // namespace spinshot
