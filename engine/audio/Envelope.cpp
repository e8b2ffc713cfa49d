#include "engine/audio/Envelope.h"

namespace spinshot {

namespace {

// The held part: a linear attack, then a decay that falls fast first, as struck and plucked
// sounds do.
float HeldLevel(const Envelope& envelope, float secondsIn)
{
    if (secondsIn < envelope.attackSeconds)
        return secondsIn / envelope.attackSeconds;
    float intoDecay = secondsIn - envelope.attackSeconds;
    if (intoDecay >= envelope.decaySeconds)
        return envelope.sustainLevel;
    float left = 1.0f - intoDecay / envelope.decaySeconds;
    return envelope.sustainLevel + (1.0f - envelope.sustainLevel) * left * left;
}

}  // namespace

float Envelope::LevelAt(float secondsIn, float holdSeconds) const
{
    if (secondsIn <= 0.0f)
        return 0.0f;
    if (secondsIn < holdSeconds)
        return HeldLevel(*this, secondsIn);
    float intoRelease = secondsIn - holdSeconds;
    if (intoRelease >= releaseSeconds)
        return 0.0f;
    return HeldLevel(*this, holdSeconds) * (1.0f - intoRelease / releaseSeconds);
}

}  // namespace spinshot
