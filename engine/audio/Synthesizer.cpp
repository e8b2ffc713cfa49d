#include "engine/audio/Synthesizer.h"

#include "engine/audio/OnePoleFilter.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

namespace spinshot {

namespace {

// A repeat this far below the sound it echoes is inaudible under the rest of the mix.
constexpr float kEchoFloor = 0.001f;
// About 0.7 ms at 44.1 kHz: finer than any attack the game's sounds use.
constexpr std::size_t kEnvelopeStep = 32;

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

// The tone's raw wave, before filters and envelope, into out. One loop per waveform, so that
// the sample loop holds no choice of waveform.
template <Waveform kWaveform>
void RenderWave(const Tone& tone, int sampleRate, float glidePerSample, float* out,
                std::size_t count)
{
    Oscillator main(kWaveform, sampleRate, tone.noiseSeed);
    main.pulseWidth = tone.pulseWidth;
    Oscillator unison(kWaveform, sampleRate, tone.noiseSeed * 2654435761u + 1u);
    unison.pulseWidth = tone.pulseWidth;
    Oscillator vibrato(Waveform::Sine, sampleRate);
    const bool withUnison = tone.unisonCents != 0.0f;
    const float unisonRatio = CentsToRatio(tone.unisonCents);
    const float voiceGain = withUnison ? 0.5f : 1.0f;
    // ln 2 / 1200: the relative frequency change of one cent, close enough for a wobble.
    const float vibratoDepth = tone.vibratoCents * std::numbers::ln2_v<float> / 1200.0f;
    const bool withVibrato = vibratoDepth != 0.0f && tone.vibratoHz > 0.0f;
    // Copied out of the tone: a store through out could alias it, which would reload it at
    // every sample.
    const float vibratoHz = tone.vibratoHz;

    float frequency = tone.frequencyHz;
    if (!withVibrato && !withUnison && glidePerSample == 1.0f) {
        const float step = main.StepFor(frequency);
        for (std::size_t i = 0; i < count; ++i)
            out[i] = main.NextStep<kWaveform>(step);
        return;
    }
    for (std::size_t i = 0; i < count; ++i) {
        float f = frequency;
        if (withVibrato)
            f *= 1.0f + vibratoDepth * vibrato.Next<Waveform::Sine>(vibratoHz);
        float sample = main.Next<kWaveform>(f);
        if (withUnison)
            sample += unison.Next<kWaveform>(f * unisonRatio);
        out[i] = sample * voiceGain;
        frequency *= glidePerSample;
    }
}

// The low-pass runs two poles in one pass: the second pole's work overlaps the first's.
void LowPass(float cutoffHz, int sampleRate, float* samples, std::size_t count)
{
    OnePoleFilter first(FilterKind::LowPass, cutoffHz, sampleRate);
    OnePoleFilter second(FilterKind::LowPass, cutoffHz, sampleRate);
    for (std::size_t i = 0; i < count; ++i)
        samples[i] = second.Process(first.Process(samples[i]));
}

void HighPass(float cutoffHz, int sampleRate, float* samples, std::size_t count)
{
    OnePoleFilter filter(FilterKind::HighPass, cutoffHz, sampleRate);
    for (std::size_t i = 0; i < count; ++i)
        samples[i] = filter.Process(samples[i]);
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
    assert(tone.frequencyHz >= 0.0f && tone.endFrequencyHz >= 0.0f &&
           "a tone's frequencies are never negative");
    const float rate = static_cast<float>(sampleRate);
    const auto first = static_cast<std::size_t>(std::lround(tone.startSeconds * rate));
    // One sample past the end of the release, where the envelope is exactly silent.
    const auto count =
        static_cast<std::size_t>(std::ceil(tone.envelope.EndSeconds(tone.holdSeconds) * rate)) + 1;
    if (buffer.size() < first + count)
        buffer.resize(first + count, 0.0f);

    // An even glide in pitch is a constant frequency ratio per sample.
    const float glidePerSample =
        tone.frequencyHz > 0.0f && tone.endFrequencyHz > 0.0f && count > 1
            ? std::pow(tone.endFrequencyHz / tone.frequencyHz, 1.0f / static_cast<float>(count - 1))
            : 1.0f;
    scratch.resize(count);
    float* wave = scratch.data();
    switch (tone.waveform) {
    case Waveform::Sine:
        RenderWave<Waveform::Sine>(tone, sampleRate, glidePerSample, wave, count);
        break;
    case Waveform::Triangle:
        RenderWave<Waveform::Triangle>(tone, sampleRate, glidePerSample, wave, count);
        break;
    case Waveform::Square:
        RenderWave<Waveform::Square>(tone, sampleRate, glidePerSample, wave, count);
        break;
    case Waveform::Saw:
        RenderWave<Waveform::Saw>(tone, sampleRate, glidePerSample, wave, count);
        break;
    case Waveform::Noise:
        RenderWave<Waveform::Noise>(tone, sampleRate, glidePerSample, wave, count);
        break;
    }
    if (tone.lowPassHz > 0.0f)
        LowPass(tone.lowPassHz, sampleRate, wave, count);
    if (tone.highPassHz > 0.0f)
        HighPass(tone.highPassHz, sampleRate, wave, count);

    // The envelope is read every kEnvelopeStep samples and followed in a straight line in
    // between, ending on its exact silence at the last sample.
    float* out = buffer.data() + first;
    const float gain = tone.gain;
    float level = tone.envelope.LevelAt(0.0f, tone.holdSeconds);
    for (std::size_t knot = 0; knot + 1 < count; knot += kEnvelopeStep) {
        const std::size_t next = std::min(knot + kEnvelopeStep, count - 1);
        const float nextLevel =
            tone.envelope.LevelAt(static_cast<float>(next) / rate, tone.holdSeconds);
        const float step = (nextLevel - level) / static_cast<float>(next - knot);
        for (std::size_t i = knot; i < next; ++i) {
            out[i] += wave[i] * gain * level;
            level += step;
        }
        level = nextLevel;
    }
    out[count - 1] += wave[count - 1] * gain * level;
}

void Synthesizer::Mix(const Synthesizer& other, float gain, float atSeconds)
{
    assert(other.sampleRate == sampleRate && "mixed parts share one sample rate");
    assert(atSeconds >= 0.0f && "a part joins at or after the sound's start");
    const auto first = static_cast<std::size_t>(std::lround(atSeconds * sampleRate));
    if (buffer.size() < first + other.buffer.size())
        buffer.resize(first + other.buffer.size(), 0.0f);
    float* out = buffer.data() + first;
    const float* in = other.buffer.data();
    for (std::size_t i = 0; i < other.buffer.size(); ++i)
        out[i] += gain * in[i];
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
