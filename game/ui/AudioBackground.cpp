#include "game/ui/AudioBackground.h"

#include "engine/audio/Audio.h"
#include "engine/core/World.h"

namespace spinshot {

void AudioBackground::Start()
{
    World& world = GetWorld();
    if (keeper.Get() == nullptr) {
        keeper = Handle<AudioBackground>(this);
        if (!music.empty())
            Audio::PlayMusic(music);
    } else {
        world.Destroy(GetGameObject());
    }
    world.DontDestroyOnLoad(GetGameObject());
}

}  // namespace spinshot
