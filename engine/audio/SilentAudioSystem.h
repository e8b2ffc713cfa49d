// The audio system of headless runs and tests: it plays nothing and records every request that
// would be heard, so that a test can check which cues the game played and in what order.
#pragma once

#include "engine/audio/AudioSystem.h"

#include <map>
#include <string>
#include <vector>

namespace spinshot {

enum class AudioRequestKind
{
    Effect,
    MusicStart,
    MusicStop,
    Pause,
    Resume,
};

struct AudioRequest
{
    AudioRequestKind kind;
    std::string name;  // empty for MusicStop, Pause and Resume

    bool operator==(const AudioRequest&) const = default;
};

class SilentAudioSystem final : public AudioSystem
{
public:
    // The most recent requests kept; older ones are dropped so that a long headless run
    // does not grow without end.
    static constexpr std::size_t kKeptRequests = 256;

    SilentAudioSystem();

    void AddClip(const std::string& name, AudioClipRef clip) override;
    bool HasClip(std::string_view name) const override;
    // The clip registered under the name, or null.
    AudioClipRef Clip(std::string_view name) const;

    // Recorded whether or not a clip has that name: game tests check cues without building
    // the sounds. While paused an effect is dropped, as the real system drops it.
    void PlayEffect(std::string_view name) override;
    void PlayMusic(std::string_view name) override;
    void StopMusic() override;
    const std::string& MusicPlaying() const override { return music; }

    void SetVolume(AudioBus bus, float volume) override;
    float Volume(AudioBus bus) const override;

    // Requests in the order they came, oldest first.
    const std::vector<AudioRequest>& Requests() const { return requests; }
    // The names of the recorded effect requests, oldest first.
    std::vector<std::string> EffectNames() const;
    void ClearRequests() { requests.clear(); }

protected:
    void ApplyPaused(bool paused) override;

private:
    void Record(AudioRequestKind kind, std::string_view name);

    std::map<std::string, AudioClipRef, std::less<>> clips;
    std::vector<AudioRequest> requests;
    std::string music;
    float musicVolume = 1.0f;
    float effectsVolume = 1.0f;
};

}  // namespace spinshot
