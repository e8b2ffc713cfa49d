/*
 * Turns a cutoff into a smoothing coefficient, then feeds samples one by one into a state that
 * trails the input; high-pass returns what the state has not yet followed.
 */
#include "engine/audio/OnePoleFilter.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

namespace spinshot {

OnePoleFilter::OnePoleFilter(FilterKind kind, float cutoffHz, int sampleRate) : kind(kind)
{
    assert(sampleRate > 0 && "a filter needs a positive sample rate");
    const float nyquist = 0.5f * static_cast<float>(sampleRate);
    const float cutoff = std::clamp(cutoffHz, 1.0f, nyquist);
    // At 44100 Hz, a 1000 Hz cutoff gives about 0.133.
    coefficient = 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * cutoff /
                                  static_cast<float>(sampleRate));
}

float OnePoleFilter::Process(float input)
{
    state += coefficient * (input - state);
    return kind == FilterKind::LowPass ? state : input - state;
}

}  // namespace spinshot
