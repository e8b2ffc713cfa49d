// A gentle tone-shaping filter of the synthesiser (6 dB per octave): low-pass softens a bright
// wave, high-pass thins noise into a hiss. Cascade two for a steeper slope.
#pragma once

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

namespace spinshot {

enum class FilterKind
{
    LowPass,
    HighPass,
};

class OnePoleFilter
{
public:
    // Inline, as is all of it: built in the synthesiser's sample loops, it must stay in
    // registers there.
    OnePoleFilter(FilterKind kind, float cutoffHz, int sampleRate) : kind(kind)
    {
        assert(sampleRate > 0 && "a filter needs a positive sample rate");
        const float nyquist = 0.5f * static_cast<float>(sampleRate);
        const float cutoff = std::clamp(cutoffHz, 1.0f, nyquist);
        coefficient = 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * cutoff /
                                      static_cast<float>(sampleRate));
        keep = 1.0f - coefficient;
    }

    float Process(float input)
    {
        state = keep * state + coefficient * input;
        return kind == FilterKind::LowPass ? state : input - state;
    }

private:
    FilterKind kind;
    float coefficient;  // share of the distance to the input covered per sample
    float keep;         // 1 - coefficient
    float state = 0.0f;
};

}  // namespace spinshot
