// A tone generator for the synthesiser: one sample per call at a frequency that may change
// from sample to sample (glides, vibrato) without a click, since the phase carries on.
#pragma once

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>

namespace spinshot {

enum class Waveform
{
    Sine,
    Triangle,
    Square,  // pulse of pulseWidth; band-limited edges
    Saw,     // band-limited edge
    Noise,   // white, from its own generator: synthesis never moves the game's Random
};

class Oscillator
{
public:
    // Inline, as is all of it: built in the synthesiser's sample loops, it must stay in
    // registers there.
    Oscillator(Waveform waveform, int sampleRate, std::uint32_t noiseSeed = 0x9E3779B9u)
        : waveform(waveform), secondsPerSample(1.0f / static_cast<float>(sampleRate)),
          noiseState(noiseSeed != 0 ? noiseSeed : 1u)
    {
        assert(sampleRate > 0 && "an oscillator needs a positive sample rate");
    }

    float pulseWidth = 0.5f;  // share of a Square period spent high, 0.05 to 0.95

    // The next sample, in [-1, 1] up to the small overshoot of the smoothed edges.
    float Next(float frequencyHz)
    {
        switch (waveform) {
        case Waveform::Sine:
            return Next<Waveform::Sine>(frequencyHz);
        case Waveform::Triangle:
            return Next<Waveform::Triangle>(frequencyHz);
        case Waveform::Square:
            return Next<Waveform::Square>(frequencyHz);
        case Waveform::Saw:
            return Next<Waveform::Saw>(frequencyHz);
        case Waveform::Noise:
            return Next<Waveform::Noise>(frequencyHz);
        }
        return 0.0f;
    }

    // The same for a waveform known where it is called, which must be this oscillator's: the
    // synthesiser's sample loops use it, so that each compiles to a tight loop of its own.
    template <Waveform kWaveform> float Next(float frequencyHz)
    {
        return NextStep<kWaveform>(StepFor(frequencyHz));
    }

    // The share of a period one sample moves on at the frequency: below a half, so that an
    // edge never spans more than its smoothing.
    float StepFor(float frequencyHz) const
    {
        return std::clamp(frequencyHz * secondsPerSample, 0.0f, 0.49f);
    }

    // The next sample moving on by step (from StepFor): a loop at a steady pitch computes the
    // step once.
    template <Waveform kWaveform> float NextStep(float step)
    {
        const float at = static_cast<float>(phase) * kPhasePerCount;
        float value = 0.0f;
        if constexpr (kWaveform == Waveform::Sine) {
            value = FastSine(at);
        } else if constexpr (kWaveform == Waveform::Triangle) {
            value = at < 0.5f ? 4.0f * at - 1.0f : 3.0f - 4.0f * at;
        } else if constexpr (kWaveform == Waveform::Square) {
            const float width = std::clamp(pulseWidth, 0.05f, 0.95f);
            value = at < width ? 1.0f : -1.0f;
            value += PolyBlep(at, step);
            const std::uint32_t fall = phase - static_cast<std::uint32_t>(width * kCountsPerPeriod);
            value -= PolyBlep(static_cast<float>(fall) * kPhasePerCount, step);
        } else if constexpr (kWaveform == Waveform::Saw) {
            value = 2.0f * at - 1.0f - PolyBlep(at, step);
        } else {
            noiseState ^= noiseState << 13;
            noiseState ^= noiseState >> 17;
            noiseState ^= noiseState << 5;
            value = static_cast<float>(noiseState >> 8) * (2.0f / 16777216.0f) - 1.0f;
        }
        // A whole period is the full range of the counter, so it wraps by itself.
        phase += static_cast<std::uint32_t>(step * kCountsPerPeriod);
        return value;
    }

private:
    // sin(2 pi phase) from a refined parabola: within 0.1% of std::sin, exact at the zero
    // crossings and peaks, and far cheaper, which the million samples made at start-up need.
    static float FastSine(float phase)
    {
        const float u = 2.0f * phase - 1.0f;
        const float y = 4.0f * u * (1.0f - std::fabs(u));
        return -(0.225f * (y * std::fabs(y) - y) + y);
    }
    // The correction that rounds a unit step at phase 0 over one sample on each side, so that
    // saw and pulse edges do not fold high partials back into the audible range.
    static float PolyBlep(float phase, float step)
    {
        if (phase < step) {
            const float t = phase / step;
            return t + t - t * t - 1.0f;
        }
        if (phase > 1.0f - step) {
            const float t = (phase - 1.0f) / step;
            return t * t + t + t + 1.0f;
        }
        return 0.0f;
    }

    static constexpr float kCountsPerPeriod = 4294967296.0f;
    static constexpr float kPhasePerCount = 1.0f / kCountsPerPeriod;

    Waveform waveform;
    float secondsPerSample;
    std::uint32_t phase = 0;  // 0 to 2^32 over one period
    std::uint32_t noiseState;
};

}  // namespace spinshot
