#include "engine/audio/Synthesizer.h"

#include "engine/audio/OnePoleFilter.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>
#include <optional>

namespace spinshot {

namespace {

// A repeat this far below the sound it echoes is inaudible under the rest of the mix.
constexpr float kEchoFloor = 0.001f;

float CentsToRatio(float cents)
{
    return std::exp2(cents / 1200.0f);
}

void Normalize(std::vector<float>& samples, float peak)
{
    assert(peak >= 0.0f && peak <= 1.0f && "a clip's peak is between 0 and 1");
    float loudest = 0.0f;
    for (float sample : samples)
        loudest = std::max(loudest, std::fabs(sample));
    if (loudest == 0.0f)
        return;
    const float scale = peak / loudest;
    for (float& sample : samples)
        sample = std::clamp(sample * scale, -1.0f, 1.0f);
}

}  // namespace

Synthesizer::Synthesizer(int sampleRate) : sampleRate(sampleRate)
{
    assert(sampleRate > 0 && "a synthesiser needs a positive sample rate");
}

float Synthesizer::NoteHz(float midiNote)
{
    return 440.0f * std::exp2((midiNote - 69.0f) / 12.0f);
}

float Synthesizer::LengthSeconds() const
{
    return static_cast<float>(buffer.size()) / static_cast<float>(sampleRate);
}

void Synthesizer::Add(const Tone& tone)
{
    assert(tone.startSeconds >= 0.0f && tone.holdSeconds >= 0.0f &&
           "a tone starts at or after the sound's start and is held for a time of zero or more");
    const float rate = static_cast<float>(sampleRate);
    const auto first = static_cast<std::size_t>(std::lround(tone.startSeconds * rate));
    // One sample past the end of the release, where the envelope is exactly silent.
    const auto count =
        static_cast<std::size_t>(std::ceil(tone.envelope.EndSeconds(tone.holdSeconds) * rate)) + 1;
    if (buffer.size() < first + count)
        buffer.resize(first + count, 0.0f);

    Oscillator main(tone.waveform, sampleRate, tone.noiseSeed);
    main.pulseWidth = tone.pulseWidth;
    std::optional<Oscillator> unison;
    if (tone.unisonCents != 0.0f) {
        unison.emplace(tone.waveform, sampleRate, tone.noiseSeed * 2654435761u + 1u);
        unison->pulseWidth = tone.pulseWidth;
    }
    const float unisonRatio = CentsToRatio(tone.unisonCents);
    const float voiceGain = unison ? 0.5f : 1.0f;
    Oscillator vibrato(Waveform::Sine, sampleRate);
    // ln 2 / 1200: the relative frequency change of one cent, close enough for a wobble.
    const float vibratoDepth = tone.vibratoCents * std::numbers::ln2_v<float> / 1200.0f;

    std::optional<OnePoleFilter> lowPass1, lowPass2, highPass;
    if (tone.lowPassHz > 0.0f) {
        lowPass1.emplace(FilterKind::LowPass, tone.lowPassHz, sampleRate);
        lowPass2.emplace(FilterKind::LowPass, tone.lowPassHz, sampleRate);
    }
    if (tone.highPassHz > 0.0f)
        highPass.emplace(FilterKind::HighPass, tone.highPassHz, sampleRate);

    // An even glide in pitch is a constant frequency ratio per sample.
    float frequency = tone.frequencyHz;
    const float glidePerSample =
        tone.endFrequencyHz > 0.0f && count > 1
            ? std::pow(tone.endFrequencyHz / tone.frequencyHz, 1.0f / static_cast<float>(count - 1))
            : 1.0f;

    float* out = buffer.data() + first;
    for (std::size_t i = 0; i < count; ++i) {
        const float level = tone.envelope.LevelAt(static_cast<float>(i) / rate, tone.holdSeconds);
        float f = frequency;
        if (vibratoDepth != 0.0f)
            f *= 1.0f + vibratoDepth * vibrato.Next(tone.vibratoHz);
        float sample = main.Next(f);
        if (unison)
            sample += unison->Next(f * unisonRatio);
        sample *= voiceGain;
        if (lowPass1)
            sample = lowPass2->Process(lowPass1->Process(sample));
        if (highPass)
            sample = highPass->Process(sample);
        out[i] += sample * tone.gain * level;
        frequency *= glidePerSample;
    }
}

void Synthesizer::Echo(float delaySeconds, float feedback)
{
    assert(delaySeconds > 0.0f && feedback >= 0.0f && feedback < 1.0f &&
           "an echo needs a positive delay and a feedback below 1, or it never dies away");
    if (buffer.empty() || feedback == 0.0f)
        return;
    const auto delay =
        std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(delaySeconds * sampleRate)));
    const auto repeats =
        static_cast<std::size_t>(std::ceil(std::log(kEchoFloor) / std::log(feedback)));
    buffer.resize(buffer.size() + delay * repeats, 0.0f);
    for (std::size_t i = delay; i < buffer.size(); ++i)
        buffer[i] += feedback * buffer[i - delay];
}

AudioClip Synthesizer::TakeClip(float peak)
{
    AudioClip clip;
    clip.sampleRate = sampleRate;
    clip.samples = std::move(buffer);
    buffer.clear();
    Normalize(clip.samples, peak);
    return clip;
}

AudioClip Synthesizer::TakeLoop(float loopSeconds, float peak)
{
    assert(loopSeconds > 0.0f && "a loop lasts a positive time");
    const auto length = static_cast<std::size_t>(std::lround(loopSeconds * sampleRate));
    std::vector<float> loop(length, 0.0f);
    for (std::size_t i = 0; i < buffer.size(); ++i)
        loop[i % length] += buffer[i];
    buffer.clear();
    AudioClip clip;
    clip.sampleRate = sampleRate;
    clip.samples = std::move(loop);
    Normalize(clip.samples, peak);
    return clip;
}

}  // namespace spinshot
