/*
 * Each static call looks the service up afresh through System, so nothing here goes stale when the
 * current world changes.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

namespace spinshot {

AudioSystem* Audio::System()
{
    // Exists is asked first, so Current is reached only when there is a world.
    return World::Exists() ? World::Current().Service<AudioSystem>() : nullptr;
}

void Audio::PlayEffect(std::string_view name)
{
    if (AudioSystem* audio = System())
        audio->PlayEffect(name);
}

void Audio::PlayMusic(std::string_view name)
{
    if (AudioSystem* audio = System())
        audio->PlayMusic(name);
}

void Audio::StopMusic()
{
    if (AudioSystem* audio = System())
        audio->StopMusic();
}

}  // namespace spinshot
