// The loudness shape of a synthesised note (attack, decay, sustain, release), read by the
// synthesiser at every sample. A note is held for its hold time, then released to silence.
#pragma once

namespace spinshot {

struct Envelope
{
    float attackSeconds = 0.005f;  // from silence to full level
    float decaySeconds = 0.1f;     // from full level down to the sustain level
    float sustainLevel = 0.7f;     // 0 to 1, kept while the note is held
    float releaseSeconds = 0.1f;   // from the level at release down to silence

    // The level, 0 to 1, at secondsIn after the note began, for a note held holdSeconds:
    // 0 before the start and from holdSeconds + releaseSeconds on.
    float LevelAt(float secondsIn, float holdSeconds) const;
    float EndSeconds(float holdSeconds) const { return holdSeconds + releaseSeconds; }
};

}  // namespace spinshot
