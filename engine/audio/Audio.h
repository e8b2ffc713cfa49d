// Game code's way to sound a cue: plays through the current world's AudioSystem service, and
// does nothing when no world or no audio service exists (tests, tools, start-up order).
#pragma once

#include <string_view>

namespace spinshot {

class AudioSystem;

class Audio
{
public:
    static void PlayEffect(std::string_view name);
    static void PlayMusic(std::string_view name);
    static void StopMusic();
    // The current world's audio service, or null.
    static AudioSystem* System();
};

}  // namespace spinshot
