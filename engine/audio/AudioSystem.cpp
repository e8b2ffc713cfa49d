/*
 * Folds the separate holds into one paused state and bounds volumes for the backends.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace spinshot {

void AudioSystem::SetPaused(SoundHold hold, bool on)
{
    const bool wasPaused = Paused();
    const unsigned bit = static_cast<unsigned>(hold);
    holds = on ? holds | bit : holds & ~bit;
    // With bits 1 and 2 both on, clearing 1 leaves 2, so the backend is not called.
    if (Paused() != wasPaused)
        ApplyPaused(Paused());
}

float AudioSystem::ClampedVolume(float volume)
{
    if (std::isfinite(volume) && volume >= 0.0f && volume <= 1.0f)
        return volume;
    if (!warnedVolume) {
        warnedVolume = true;
        Log::Warning("Audio: volume {} is outside 0 to 1; it is clamped", volume);
    }
    // NaN needs its own case because std::clamp would hand it back; infinities clamp to an end.
    return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace spinshot
