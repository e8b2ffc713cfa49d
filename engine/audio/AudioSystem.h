// What the game hears through: named effects played over each other and one looping music
// track. Start-up picks a backend (SDL2_mixer, or the silent one for headless runs and tests)
// and sets it as the world's AudioSystem service; game code plays through Audio.
#pragma once

#include "engine/audio/AudioClip.h"

#include <string>
#include <string_view>

namespace spinshot {

enum class AudioBus
{
    Music,
    Effects,
};

// Who holds the game's sound: each holds and lets go of its own.
enum class SoundHold : unsigned
{
    FullScreenAd = 1u << 0,
    GamePaused = 1u << 1
};

class AudioSystem
{
public:
    virtual ~AudioSystem() = default;

    // Keeps the clip under the name for the life of the system; a clip added again under a
    // name replaces the earlier one, stopping it where it plays.
    virtual void AddClip(const std::string& name, AudioClipRef clip) = 0;
    virtual bool HasClip(std::string_view name) const = 0;

    // Starts the clip once, over whatever else plays. An unknown name is logged once and
    // plays nothing.
    virtual void PlayEffect(std::string_view name) = 0;
    // Loops the clip as the music track. The track already playing carries on untouched, so
    // a scene that starts its music on every load does not restart it.
    virtual void PlayMusic(std::string_view name) = 0;
    virtual void StopMusic() = 0;
    // The name of the looping track, empty when none plays.
    virtual const std::string& MusicPlaying() const = 0;

    // Holds the music and every effect where they are while any hold is on, as an app's sound
    // is held while a full-screen ad plays over it or while the game is paused; once the last
    // hold is off they go on from there. While held, an effect played is dropped (heard later
    // it would come late), and a track started meanwhile starts at the resume. Each holder
    // sets only its own hold, so an ad that closes during a pause leaves the sound held.
    // Independent of the volumes, which the player's switches set.
    void SetPaused(SoundHold hold, bool on);
    bool Paused() const { return holds != 0; }

    // Loudness of a bus, 0 (silent) to 1 (as synthesised); other values are clamped and
    // logged once.
    virtual void SetVolume(AudioBus bus, float volume) = 0;
    virtual float Volume(AudioBus bus) const = 0;

protected:
    // The volume within 0 to 1; the first bad value of this system is logged.
    float ClampedVolume(float volume);
    // Called when the sound goes from free to held or back.
    virtual void ApplyPaused(bool paused) = 0;

private:
    bool warnedVolume = false;
    unsigned holds = 0;  // a bit per SoundHold that is on
};

}  // namespace spinshot
