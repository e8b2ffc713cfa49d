// The queue of key events. The platform layer (SDL keys), a script or a test pushes events at
// any time; at the start of each frame the queued events become that frame's events, and the
// keys held down are brought up to date. Game code asks whether a key went down this frame.
#pragma once

#include "engine/input/KeyEvent.h"

#include <bitset>
#include <vector>

namespace spinshot {

class World;

class KeyboardInput
{
public:
    // Registers itself as the world's keyboard service and takes queued events each frame.
    // Made after the platform layer, whose poll must queue a frame's keys before they are
    // taken.
    explicit KeyboardInput(World& world);
    ~KeyboardInput();
    KeyboardInput(const KeyboardInput&) = delete;
    KeyboardInput& operator=(const KeyboardInput&) = delete;

    void Push(const KeyEvent& event);
    void Press(Key key) { Push({KeyAction::Down, key}); }
    void Release(Key key) { Push({KeyAction::Up, key}); }

    // Events taken at the start of this frame, in the order they were pushed.
    const std::vector<KeyEvent>& FrameEvents() const { return frameEvents; }
    // The key went from up to down in this frame; a key held over many frames, or pressed
    // again while held, counts once.
    bool GetKeyDown(Key key) const { return wentDown.test(Index(key)); }
    // The key went from down to up in this frame.
    bool GetKeyUp(Key key) const { return wentUp.test(Index(key)); }
    // The key is down at the end of this frame's events.
    bool GetKey(Key key) const { return held.test(Index(key)); }

    // The world's keyboard, or null when there is no world or it has none.
    static KeyboardInput* Current();

private:
    static constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::ArrowDown) + 1;
    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }

    void BeginFrame();

    World* world;
    std::vector<KeyEvent> queued;
    std::vector<KeyEvent> frameEvents;
    std::bitset<kKeyCount> held;
    std::bitset<kKeyCount> wentDown;
    std::bitset<kKeyCount> wentUp;
};

}  // namespace spinshot
