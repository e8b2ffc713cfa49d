// One key going down or up on a keyboard. The platform layer maps its own key codes to Key;
// keys the game has no use for are not reported.
#pragma once

namespace spinshot {

enum class Key
{
    Space,
    Enter,
    Escape,
    Backspace,
    ArrowLeft,
    ArrowRight,
    ArrowUp,
    ArrowDown,  // the last key: KeyboardInput sizes its tables by it
};

enum class KeyAction
{
    Down,
    Up
};

struct KeyEvent
{
    KeyAction action = KeyAction::Down;
    Key key = Key::Space;

    bool operator==(const KeyEvent&) const = default;
};

}  // namespace spinshot
