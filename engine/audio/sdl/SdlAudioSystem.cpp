#include "engine/audio/sdl/SdlAudioSystem.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cassert>
#include <cmath>

namespace spinshot {

namespace {

constexpr int kRequestedRate = 44100;
constexpr int kRequestedChannels = 2;
// Samples per mixing buffer: about 23 ms at 44.1 kHz, short enough that a shot sounds with the
// tap that fired it.
constexpr int kBufferSamples = 1024;
constexpr int kMixingChannels = 16;
constexpr int kMusicFadeInMs = 400;
constexpr int kMusicFadeOutMs = 250;

bool deviceOpen = false;

int MixerVolume(float volume)
{
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

}  // namespace

void SdlAudioSystem::ChunkFree::operator()(Mix_Chunk* chunk) const
{
    // Also stops every channel still playing it, before its samples are freed.
    Mix_FreeChunk(chunk);
}

Result<std::unique_ptr<SdlAudioSystem>> SdlAudioSystem::Open()
{
    assert(!deviceOpen && "an SdlAudioSystem is already open; SDL2_mixer drives one device");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return Result<std::unique_ptr<SdlAudioSystem>>::Failure(
            fmt::format("no audio driver ({})", SDL_GetError()));
    // With no device listed, opening the default one fails too, after the driver library has
    // printed its own errors; asking first keeps a machine without sound to one line.
    if (SDL_GetNumAudioDevices(0) == 0) {
        std::string driver = SDL_GetCurrentAudioDriver();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return Result<std::unique_ptr<SdlAudioSystem>>::Failure(
            fmt::format("no output device on the {} driver", driver));
    }
    if (Mix_OpenAudio(kRequestedRate, AUDIO_S16SYS, kRequestedChannels, kBufferSamples) != 0) {
        std::string error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return Result<std::unique_ptr<SdlAudioSystem>>::Failure(
            fmt::format("the output device did not open ({})", error));
    }
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    deviceOpen = true;
    return std::unique_ptr<SdlAudioSystem>(new SdlAudioSystem(rate, format, channels));
}

SdlAudioSystem::SdlAudioSystem(int deviceRate, std::uint16_t deviceFormat, int deviceChannels)
    : deviceRate(deviceRate), deviceFormat(deviceFormat), deviceChannels(deviceChannels)
{
    Mix_AllocateChannels(kMixingChannels);
    Mix_ReserveChannels(1);
    Log::Debug("Audio: {} Hz, {} channels", deviceRate, deviceChannels);
}

SdlAudioSystem::~SdlAudioSystem()
{
    Mix_HaltChannel(-1);
    sounds.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    deviceOpen = false;
}

bool SdlAudioSystem::Convert(const AudioClip& clip, std::vector<std::uint8_t>& pcm) const
{
    // The usual case, the clip at the device's rate and the device on 16-bit samples, is a
    // plain copy into every channel: many times quicker than SDL's general converter, and it
    // runs for the whole music loop at start-up.
    if (clip.sampleRate == deviceRate && deviceFormat == AUDIO_S16SYS) {
        const auto channels = static_cast<std::size_t>(deviceChannels);
        pcm.resize(clip.samples.size() * channels * sizeof(Sint16));
        auto* out = reinterpret_cast<Sint16*>(pcm.data());
        for (float sample : clip.samples) {
            const auto value = static_cast<Sint16>(std::clamp(sample, -1.0f, 1.0f) * 32767.0f);
            for (std::size_t c = 0; c < channels; ++c)
                *out++ = value;
        }
        return true;
    }
    SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_F32SYS, 1, clip.sampleRate, deviceFormat,
                                                 static_cast<Uint8>(deviceChannels), deviceRate);
    if (stream == nullptr)
        return false;
    const auto bytes = static_cast<int>(clip.samples.size() * sizeof(float));
    bool converted = SDL_AudioStreamPut(stream, clip.samples.data(), bytes) == 0 &&
                     SDL_AudioStreamFlush(stream) == 0;
    if (converted) {
        pcm.resize(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream)));
        int got = SDL_AudioStreamGet(stream, pcm.data(), static_cast<int>(pcm.size()));
        converted = got >= 0;
        pcm.resize(converted ? static_cast<std::size_t>(got) : 0);
    }
    SDL_FreeAudioStream(stream);
    return converted;
}

void SdlAudioSystem::AddClip(const std::string& name, AudioClipRef clip)
{
    assert(clip != nullptr && "AddClip needs a clip; register a made sound");
    Sound sound;
    if (!Convert(*clip, sound.pcm)) {
        Log::Warning("Audio: clip '{}' cannot be converted for the device ({}); it stays silent",
                     name, SDL_GetError());
        return;
    }
    if (!sound.pcm.empty())
        sound.chunk.reset(
            Mix_QuickLoad_RAW(sound.pcm.data(), static_cast<Uint32>(sound.pcm.size())));
    if (sound.chunk == nullptr) {
        Log::Warning("Audio: clip '{}' could not be loaded ({}); it stays silent", name,
                     SDL_GetError());
        return;
    }
    // The old sound goes first: its chunk is freed, and stopped where it plays, before its
    // samples. Moving the new one keeps its samples where its chunk points.
    sounds.erase(name);
    const Sound& kept = sounds.emplace(name, std::move(sound)).first->second;
    if (name == music)
        StartMusicChannel(kept);
}

bool SdlAudioSystem::HasClip(std::string_view name) const
{
    return sounds.find(name) != sounds.end();
}

const SdlAudioSystem::Sound* SdlAudioSystem::Find(std::string_view name)
{
    auto it = sounds.find(name);
    if (it != sounds.end())
        return &it->second;
    if (warnedNames.insert(std::string(name)).second)
        Log::Warning("Audio: no clip is named '{}'; it plays nothing", name);
    return nullptr;
}

void SdlAudioSystem::PlayEffect(std::string_view name)
{
    if (Paused())
        return;
    const Sound* sound = Find(name);
    // With every channel busy the effect is dropped: a moment later it would sound late.
    if (sound != nullptr && !Paused())
        Mix_PlayChannel(-1, sound->chunk.get(), 0);
}

void SdlAudioSystem::PlayMusic(std::string_view name)
{
    if (music == name)
        return;
    const Sound* sound = Find(name);
    if (sound == nullptr)
        return;
    music = name;
    StartMusicChannel(*sound);
}

void SdlAudioSystem::StartMusicChannel(const Sound& sound)
{
    // A fade begun on a held channel would be over, unheard, by the resume.
    if (Paused()) {
        Mix_HaltChannel(kMusicChannel);
        musicWaits = true;
        return;
    }
    Mix_FadeInChannel(kMusicChannel, sound.chunk.get(), -1, kMusicFadeInMs);
    if (Paused())
        Mix_Pause(kMusicChannel);
}

void SdlAudioSystem::StopMusic()
{
    if (music.empty())
        return;
    music.clear();
    musicWaits = false;
    if (Paused())
        Mix_HaltChannel(kMusicChannel);
    else
        Mix_FadeOutChannel(kMusicChannel, kMusicFadeOutMs);
}

void SdlAudioSystem::ApplyPaused(bool paused)
{
    if (paused) {
        Mix_Pause(-1);
        return;
    }
    Mix_Resume(-1);
    if (musicWaits) {
        musicWaits = false;
        if (const Sound* sound = Find(music))
            StartMusicChannel(*sound);
    }
}

void SdlAudioSystem::SetVolume(AudioBus bus, float volume)
{
    volume = ClampedVolume(volume);
    if (bus == AudioBus::Music) {
        musicVolume = volume;
        Mix_Volume(kMusicChannel, MixerVolume(volume));
        return;
    }
    effectsVolume = volume;
    for (int channel = 0; channel < kMixingChannels; ++channel)
        if (channel != kMusicChannel)
            Mix_Volume(channel, MixerVolume(volume));
}

float SdlAudioSystem::Volume(AudioBus bus) const
{
    return bus == AudioBus::Music ? musicVolume : effectsVolume;
}

}  // namespace spinshot
