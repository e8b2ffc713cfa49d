// Opens the audio system of a windowed run; start-up calls it, so that no caller needs to see
// the SDL2_mixer backend. Headless runs and tests make a SilentAudioSystem instead.
#pragma once

#include "engine/audio/AudioSystem.h"

#include <memory>

namespace spinshot {

// The SDL2_mixer backend on the default output device. Without a usable device it logs one
// line saying why and returns a silent system, so the game plays on without sound.
std::unique_ptr<AudioSystem> OpenAudioSystem();

}  // namespace spinshot
