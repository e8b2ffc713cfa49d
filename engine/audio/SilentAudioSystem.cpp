/*
 * Keeps the state of an audio system and a bounded log of requests instead of making sound. Calls
 * that take effect go through Record, and EffectNames reads the effects back. Names are not
 * checked against the registered clips, so an unknown one is logged too.
 */
#include "engine/audio/SilentAudioSystem.h"

#include <cassert>
#include <iterator>

namespace spinshot {

SilentAudioSystem::SilentAudioSystem()
{
    // Record trims the log at this size, so appending never has to reallocate.
    requests.reserve(kKeptRequests);
}

void SilentAudioSystem::AddClip(const std::string& name, AudioClipRef clip)
{
    assert(clip != nullptr && "AddClip needs a clip; register a made sound");
    clips[name] = std::move(clip);
}

bool SilentAudioSystem::HasClip(std::string_view name) const
{
    return clips.find(name) != clips.end();
}

AudioClipRef SilentAudioSystem::Clip(std::string_view name) const
{
    auto it = clips.find(name);
    return it != clips.end() ? it->second : nullptr;
}

void SilentAudioSystem::PlayEffect(std::string_view name)
{
    // An effect asked for while held leaves no trace in the log, not even after the resume.
    if (!Paused())
        Record(AudioRequestKind::Effect, name);
}

void SilentAudioSystem::PlayMusic(std::string_view name)
{
    // Unlike effects, a track is recorded at once even while held; only a repeat of the current
    // one is skipped.
    if (music == name)
        return;
    music = name;
    Record(AudioRequestKind::MusicStart, name);
}

void SilentAudioSystem::StopMusic()
{
    // An empty name means no track, so a second stop records nothing.
    if (music.empty())
        return;
    music.clear();
    Record(AudioRequestKind::MusicStop, {});
}

void SilentAudioSystem::SetVolume(AudioBus bus, float volume)
{
    (bus == AudioBus::Music ? musicVolume : effectsVolume) = ClampedVolume(volume);
}

float SilentAudioSystem::Volume(AudioBus bus) const
{
    return bus == AudioBus::Music ? musicVolume : effectsVolume;
}

// SetPaused calls this only when the held state flips, so overlapping holds give one Pause and one
// Resume.
void SilentAudioSystem::ApplyPaused(bool paused)
{
    Record(paused ? AudioRequestKind::Pause : AudioRequestKind::Resume, {});
}

// Oldest first, with repeats kept, but only from requests the log still holds.
std::vector<std::string> SilentAudioSystem::EffectNames() const
{
    std::vector<std::string> names;
    for (const AudioRequest& request : requests)
        if (request.kind == AudioRequestKind::Effect)
            names.push_back(request.name);
    return names;
}

void SilentAudioSystem::Record(AudioRequestKind kind, std::string_view name)
{
    // Dropping the older half at once keeps the cost of a request constant on average.
    if (requests.size() == kKeptRequests)
        requests.erase(requests.begin(), std::next(requests.begin(), kKeptRequests / 2));
    requests.push_back({kind, std::string(name)});
}

}  // namespace spinshot
