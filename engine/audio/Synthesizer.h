// Builds a sound by mixing tones into a buffer at their start times, then hands it over as an
// AudioClip: a one-shot effect, or a music loop whose tail wraps onto its start. Game code
// describes its sounds as tones once at start-up; nothing here runs in the frame loop.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/Envelope.h"
#include "engine/audio/Oscillator.h"

#include <vector>

namespace spinshot {

// One note: a waveform under an envelope, optionally gliding, wobbling and filtered.
struct Tone
{
    Waveform waveform = Waveform::Sine;
    float startSeconds = 0.0f;    // from the start of the sound
    float holdSeconds = 0.1f;     // held this long, then released over the envelope's release
    float frequencyHz = 440.0f;   // at the start
    float endFrequencyHz = 0.0f;  // reached at the end of the release, gliding evenly in
                                  // pitch; 0 keeps frequencyHz
    float gain = 0.3f;            // amplitude at the envelope's full level
    Envelope envelope;
    float lowPassHz = 0.0f;     // cut-off of a 12 dB per octave low-pass; 0 for none
    float highPassHz = 0.0f;    // cut-off of a 6 dB per octave high-pass; 0 for none
    float vibratoHz = 0.0f;     // pitch wobble rate
    float vibratoCents = 0.0f;  // pitch wobble depth, hundredths of a semitone
    float pulseWidth = 0.5f;    // Square only
    float unisonCents = 0.0f;   // a second voice this much sharper, for a wider sound; 0: none
    unsigned noiseSeed = 1;     // Noise only: the same seed makes the same hiss
};

class Synthesizer
{
public:
    static constexpr int kDefaultSampleRate = 44100;

    explicit Synthesizer(int sampleRate = kDefaultSampleRate);

    // Frequency of a MIDI note number: 69 is A4 at 440 Hz, 60 is middle C.
    static float NoteHz(float midiNote);

    int SampleRate() const { return sampleRate; }
    float LengthSeconds() const;

    // Mixes the tone in, growing the sound to the end of its release.
    void Add(const Tone& tone);
    // Adds everything the other synthesiser holds, times gain, from atSeconds on: a part made
    // apart (say, with an echo of its own) joins the mix, and a sound made once (a drum hit,
    // a chord) is laid down again and again for the cost of an addition.
    void Mix(const Synthesizer& other, float gain = 1.0f, float atSeconds = 0.0f);
    // Repeats everything added so far every delaySeconds, each repeat feedback (0 to 1) times
    // the one before, and grows the sound until the repeats have died away.
    void Echo(float delaySeconds, float feedback);

    // The sound as a clip, scaled so that its loudest sample has magnitude peak (0 to 1);
    // the synthesiser is empty afterwards.
    AudioClip TakeClip(float peak);
    // The sound as a loop of exactly loopSeconds: what rings on past the end is added onto
    // the start, as it would sound when the loop repeats. Scaled as TakeClip.
    AudioClip TakeLoop(float loopSeconds, float peak);

private:
    int sampleRate;
    std::vector<float> buffer;
    std::vector<float> scratch;  // one tone's wave, reused from tone to tone
};

}  // namespace spinshot
