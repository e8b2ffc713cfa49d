#include "engine/audio/Oscillator.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace spinshot {

namespace {

// sin(2 pi phase) from a refined parabola: within 0.1% of std::sin, exact at the zero
// crossings and peaks, and far cheaper, which the million samples made at start-up need.
float FastSine(float phase)
{
    float u = 2.0f * phase - 1.0f;
    float y = 4.0f * u * (1.0f - std::fabs(u));
    y = 0.225f * (y * std::fabs(y) - y) + y;
    return -y;
}

// The correction that rounds a unit step at phase 0 over one sample on each side, so that
// saw and pulse edges do not fold high partials back into the audible range.
float PolyBlep(float phase, float step)
{
    if (phase < step) {
        float t = phase / step;
        return t + t - t * t - 1.0f;
    }
    if (phase > 1.0f - step) {
        float t = (phase - 1.0f) / step;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

}  // namespace

Oscillator::Oscillator(Waveform waveform, int sampleRate, std::uint32_t noiseSeed)
    : waveform(waveform), secondsPerSample(1.0f / static_cast<float>(sampleRate)),
      noiseState(noiseSeed != 0 ? noiseSeed : 1u)
{
    assert(sampleRate > 0 && "an oscillator needs a positive sample rate");
}

float Oscillator::Next(float frequencyHz)
{
    assert(frequencyHz >= 0.0f && "a tone's frequency is never negative");
    // Below half a period per sample, so that an edge never spans more than the smoothing.
    const float step = std::min(frequencyHz * secondsPerSample, 0.49f);
    float value = 0.0f;
    switch (waveform) {
    case Waveform::Sine:
        value = FastSine(phase);
        break;
    case Waveform::Triangle:
        value = phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase;
        break;
    case Waveform::Square: {
        const float width = std::clamp(pulseWidth, 0.05f, 0.95f);
        value = phase < width ? 1.0f : -1.0f;
        value += PolyBlep(phase, step);
        float fall = phase - width;
        value -= PolyBlep(fall < 0.0f ? fall + 1.0f : fall, step);
        break;
    }
    case Waveform::Saw:
        value = 2.0f * phase - 1.0f - PolyBlep(phase, step);
        break;
    case Waveform::Noise:
        noiseState ^= noiseState << 13;
        noiseState ^= noiseState >> 17;
        noiseState ^= noiseState << 5;
        value = static_cast<float>(noiseState >> 8) * (2.0f / 16777216.0f) - 1.0f;
        break;
    }
    phase += step;
    if (phase >= 1.0f)
        phase -= 1.0f;
    return value;
}

}  // namespace spinshot
