#include "game/ui/SoundSwitches.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/SaveManager.h"

namespace spinshot {

void SoundSwitches::ToggleSound()
{
    soundOn = !soundOn;
    SaveManager::SaveValue(kSoundKey, soundOn ? 1 : 0);
    Apply();
}

void SoundSwitches::ToggleMusic()
{
    musicOn = !musicOn;
    SaveManager::SaveValue(kMusicKey, musicOn ? 1 : 0);
    Apply();
}

void SoundSwitches::Awake()
{
    soundOn = SaveManager::LoadFlag(kSoundKey, true);
    musicOn = SaveManager::LoadFlag(kMusicKey, true);
    Apply();
}

void SoundSwitches::Start()
{
    Handle<SoundSwitches> self(this);
    if (soundButton)
        soundButton->onClick.AddListener([self] {
            if (self)
                self->ToggleSound();
        });
    if (musicButton)
        musicButton->onClick.AddListener([self] {
            if (self)
                self->ToggleMusic();
        });
}

void SoundSwitches::Apply()
{
    if (AudioSystem* audio = Audio::System()) {
        audio->SetVolume(AudioBus::Effects, soundOn ? 1.0f : 0.0f);
        audio->SetVolume(AudioBus::Music, musicOn ? 1.0f : 0.0f);
    }
    if (soundOffMark)
        soundOffMark->SetActive(!soundOn);
    if (musicOffMark)
        musicOffMark->SetActive(!musicOn);
}

}  // namespace spinshot
