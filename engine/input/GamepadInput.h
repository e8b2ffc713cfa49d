// The queue of game controller buttons, like KeyboardInput for keys: the platform layer (SDL
// game controllers), a script or a test pushes events at any time; at the start of each frame
// the queued events become that frame's events and the buttons held are brought up to date.
// With several controllers, a button is held while any of them holds it.
#pragma once

#include "engine/input/GamepadEvent.h"

#include <bitset>
#include <vector>

namespace spinshot {

class World;

class GamepadInput
{
public:
    // Registers itself as the world's gamepad service and takes queued events each frame. Made
    // after the platform layer, as KeyboardInput is.
    explicit GamepadInput(World& world);
    ~GamepadInput();
    GamepadInput(const GamepadInput&) = delete;
    GamepadInput& operator=(const GamepadInput&) = delete;

    void Push(const GamepadEvent& event);
    void Press(PadButton button, int pad = 0) { Push({PadAction::Down, button, pad}); }
    void Release(PadButton button, int pad = 0) { Push({PadAction::Up, button, pad}); }

    // Events taken at the start of this frame, in the order they were pushed.
    const std::vector<GamepadEvent>& FrameEvents() const { return frameEvents; }
    // The button went from held by no controller to held by one in this frame.
    bool GetButtonDown(PadButton button) const { return wentDown.test(Index(button)); }
    bool GetButtonUp(PadButton button) const { return wentUp.test(Index(button)); }
    bool GetButton(PadButton button) const;

    // Controllers plugged in now, as the platform layer counts them.
    int ConnectedPads() const { return connectedPads; }
    void SetConnectedPads(int count) { connectedPads = count; }

    // The world's gamepad queue, or null when there is no world or it has none.
    static GamepadInput* Current();

private:
    static constexpr std::size_t kButtonCount = static_cast<std::size_t>(PadButton::DpadRight) + 1;
    using Buttons = std::bitset<kButtonCount>;
    struct PadState
    {
        int pad = 0;
        Buttons held;
    };
    static std::size_t Index(PadButton button) { return static_cast<std::size_t>(button); }

    void BeginFrame();
    PadState& StateOf(int pad);
    Buttons HeldByAny() const;

    World* world;
    std::vector<GamepadEvent> queued;
    std::vector<GamepadEvent> frameEvents;
    std::vector<PadState> pads;
    Buttons wentDown;
    Buttons wentUp;
    int connectedPads = 0;
};

}  // namespace spinshot
