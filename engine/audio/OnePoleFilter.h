// A gentle tone-shaping filter of the synthesiser (6 dB per octave): low-pass softens a bright
// wave, high-pass thins noise into a hiss. Cascade two for a steeper slope.
#pragma once

namespace spinshot {

enum class FilterKind
{
    LowPass,
    HighPass,
};

class OnePoleFilter
{
public:
    OnePoleFilter(FilterKind kind, float cutoffHz, int sampleRate);

    float Process(float input);

private:
    FilterKind kind;
    float coefficient;  // share of the distance to the input covered per sample
    float state = 0.0f;
};

}  // namespace spinshot
