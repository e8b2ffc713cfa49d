// Start-up's audio: the game's sounds are made on a helper thread while the window opens, then
// the run's audio system (SDL2_mixer in a window, the silent one headless or with --fixed-step)
// takes them and becomes the world's AudioSystem service; the scenes' AudioBackground starts the
// music.
// GameRunner makes it before the world.
#pragma once

#include "engine/audio/AudioSystem.h"

#include <future>
#include <memory>

namespace spinshot {

class World;

class GameAudio
{
public:
    // Starts making the sounds, unless silent: a headless or fixed-step run hears nothing.
    explicit GameAudio(bool silent);
    // Waits for the helper thread if it is still at work. The world served must be gone.
    ~GameAudio();
    GameAudio(const GameAudio&) = delete;
    GameAudio& operator=(const GameAudio&) = delete;

    // Opens the audio system, registers the sounds (waiting for them if need be) and sets it
    // as the world's service. Once, after the world is made.
    void Start(World& world);

private:
    bool silent;
    std::future<void> sounds;
    std::unique_ptr<AudioSystem> system;
};

}  // namespace spinshot
