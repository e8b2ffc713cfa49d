// The SDL2_mixer audio system: each clip is converted once to the device's format and kept as
// a chunk; effects take any free channel, the music loops on a channel of its own. Made by
// OpenAudioSystem; one may be open at a time, since SDL2_mixer drives a single device.
#pragma once

#include "engine/audio/AudioSystem.h"
#include "engine/core/Result.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace spinshot {

class SdlAudioSystem final : public AudioSystem
{
public:
    // The mixer channel kept for the music, so that no effect ever takes its place.
    static constexpr int kMusicChannel = 0;

    // Starts SDL's audio and opens the default output device; the failure says why not.
    static Result<std::unique_ptr<SdlAudioSystem>> Open();
    ~SdlAudioSystem() override;
    SdlAudioSystem(const SdlAudioSystem&) = delete;
    SdlAudioSystem& operator=(const SdlAudioSystem&) = delete;

    void AddClip(const std::string& name, AudioClipRef clip) override;
    bool HasClip(std::string_view name) const override;
    void PlayEffect(std::string_view name) override;
    void PlayMusic(std::string_view name) override;
    void StopMusic() override;
    const std::string& MusicPlaying() const override { return music; }
    void SetVolume(AudioBus bus, float volume) override;
    float Volume(AudioBus bus) const override;

    // The device's sample rate and channel count, which every clip is converted to.
    int DeviceRate() const { return deviceRate; }
    int DeviceChannels() const { return deviceChannels; }

protected:
    void ApplyPaused(bool paused) override;

private:
    struct ChunkFree
    {
        void operator()(Mix_Chunk* chunk) const;
    };
    struct Sound
    {
        std::vector<std::uint8_t> pcm;                // in the device's format
        std::unique_ptr<Mix_Chunk, ChunkFree> chunk;  // plays pcm in place: freed first
    };

    SdlAudioSystem(int deviceRate, std::uint16_t deviceFormat, int deviceChannels);
    // The clip in the device's format; false when SDL cannot convert it.
    bool Convert(const AudioClip& clip, std::vector<std::uint8_t>& pcm) const;
    const Sound* Find(std::string_view name);
    void StartMusicChannel(const Sound& sound);

    int deviceRate;
    std::uint16_t deviceFormat;
    int deviceChannels;
    std::map<std::string, Sound, std::less<>> sounds;
    std::set<std::string, std::less<>> warnedNames;
    std::string music;
    float musicVolume = 1.0f;
    float effectsVolume = 1.0f;
    // The track was asked for while paused: its channel starts, fading in, at the resume.
    bool musicWaits = false;
};

}  // namespace spinshot
