// A tone generator for the synthesiser: one sample per call at a frequency that may change
// from sample to sample (glides, vibrato) without a click, since the phase carries on.
#pragma once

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
    Oscillator(Waveform waveform, int sampleRate, std::uint32_t noiseSeed = 0x9E3779B9u);

    float pulseWidth = 0.5f;  // share of a Square period spent high, 0.05 to 0.95

    // The next sample, in [-1, 1] up to the small overshoot of the smoothed edges.
    float Next(float frequencyHz);

private:
    Waveform waveform;
    float secondsPerSample;
    float phase = 0.0f;  // 0 to 1 over one period
    std::uint32_t noiseState;
};

}  // namespace spinshot
