// The game's sounds, all synthesised here so that the repository holds no recorded audio: the
// cheerful music loop and the cue effects, each under its SoundNames name. Start-up registers
// them in the audio system it opened; the first call of a run makes them, later ones reuse them.
#pragma once

#include "engine/audio/AudioClip.h"

#include <string_view>
#include <utility>
#include <vector>

namespace spinshot {

class AudioSystem;

class GameSounds
{
public:
    static constexpr int kSampleRate = 44100;

    // Adds every sound to the audio system under its name.
    static void Register(AudioSystem& audio);
    using NamedClips = std::vector<std::pair<std::string_view, AudioClipRef>>;

    // Every sound with its name, made on the first call and kept for the rest of the run. Safe
    // from any thread: start-up makes them on a helper thread while the window opens, and a
    // call meanwhile waits for them. Making them touches nothing else (no log, no Random).
    static const NamedClips& All();
    // Every sound made anew, as the first call of All does; for the bench.
    static NamedClips Synthesize();
};

}  // namespace spinshot
