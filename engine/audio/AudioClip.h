// A sound held in memory as mono samples in [-1, 1] at its own rate. The synthesiser makes
// clips; audio systems take them by name and convert them once to what their device plays.
#pragma once

#include <memory>
#include <vector>

namespace spinshot {

struct AudioClip
{
    int sampleRate = 44100;      // samples per second
    std::vector<float> samples;  // mono, each in [-1, 1]

    float DurationSeconds() const
    {
        return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate)
                              : 0.0f;
    }
};

// Clips are made once per run and shared by every audio system that registers them.
using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace spinshot
