// Measures of synthesised samples for the audio tests: upward zero crossings (one per period of
// a tone), peak magnitude and loudness over a range of samples.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace spinshot::testing_audio {

// Crossings from below zero to zero or above, in [first, last).
inline int UpwardCrossings(const std::vector<float>& samples, std::size_t first, std::size_t last)
{
    int count = 0;
    for (std::size_t i = std::max<std::size_t>(first, 1); i < last && i < samples.size(); ++i)
        if (samples[i - 1] < 0.0f && samples[i] >= 0.0f)
            ++count;
    return count;
}

inline float Peak(const std::vector<float>& samples, std::size_t first = 0,
                  std::size_t last = static_cast<std::size_t>(-1))
{
    float peak = 0.0f;
    for (std::size_t i = first; i < last && i < samples.size(); ++i)
        peak = std::max(peak, std::fabs(samples[i]));
    return peak;
}

inline float Rms(const std::vector<float>& samples, std::size_t first = 0,
                 std::size_t last = static_cast<std::size_t>(-1))
{
    double sum = 0.0;
    std::size_t count = 0;
    for (std::size_t i = first; i < last && i < samples.size(); ++i, ++count)
        sum += static_cast<double>(samples[i]) * samples[i];
    return count > 0 ? static_cast<float>(std::sqrt(sum / static_cast<double>(count))) : 0.0f;
}

}  // namespace spinshot::testing_audio
