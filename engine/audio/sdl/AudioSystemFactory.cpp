#include "engine/audio/AudioSystemFactory.h"

#include "engine/audio/SilentAudioSystem.h"
#include "engine/audio/sdl/SdlAudioSystem.h"
#include "engine/core/Log.h"

namespace spinshot {

std::unique_ptr<AudioSystem> OpenAudioSystem()
{
    Result<std::unique_ptr<SdlAudioSystem>> opened = SdlAudioSystem::Open();
    if (!opened.Ok()) {
        Log::Warning("Audio: {}; the game plays without sound", opened.Error());
        return std::make_unique<SilentAudioSystem>();
    }
    return std::move(opened.Value());
}

}  // namespace spinshot
