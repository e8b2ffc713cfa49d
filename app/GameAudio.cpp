#include "app/GameAudio.h"

#include "engine/audio/AudioSystemFactory.h"
#include "engine/audio/SilentAudioSystem.h"
#include "engine/core/World.h"
#include "game/art/GameSounds.h"

#include <cassert>

namespace spinshot {

GameAudio::GameAudio(bool silent) : silent(silent)
{
    // Making them takes tens of milliseconds, about what opening the window and GL takes:
    // side by side, they add nothing to the time to the first frame. GameSounds::All waits
    // for this first call wherever it is called from meanwhile. Where no thread can be had,
    // the sounds are made in Start instead.
    if (!silent)
        sounds = std::async(std::launch::async | std::launch::deferred, [] { GameSounds::All(); });
}

GameAudio::~GameAudio() = default;

void GameAudio::Start(World& world)
{
    assert(system == nullptr && "GameAudio::Start runs once per run");
    if (silent) {
        system = std::make_unique<SilentAudioSystem>();
    } else {
        system = OpenAudioSystem();
        sounds.get();
        GameSounds::Register(*system);
    }
    world.SetService<AudioSystem>(system.get());
}

}  // namespace spinshot
