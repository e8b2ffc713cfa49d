#include "game/art/GameSounds.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/Synthesizer.h"
#include "game/core/SoundNames.h"

#include <array>
#include <map>
#include <memory>
#include <utility>

namespace spinshot {

namespace {

// The music: eight bars of 4/4 at 128 beats a minute over I-V-vi-IV in C major, 15 s a loop.
constexpr float kBeatSeconds = 60.0f / 128.0f;
constexpr int kBeatsPerBar = 4;
constexpr int kBars = 8;
constexpr float kLoopSeconds = kBars * kBeatsPerBar * kBeatSeconds;

struct Chord
{
    int bassNote;                // MIDI note of the root, low
    std::array<int, 3> voicing;  // MIDI notes of the chord, middle octave
};

constexpr std::array<Chord, kBars> kProgression{{
    {36, {60, 64, 67}},  // C
    {43, {59, 62, 67}},  // G
    {45, {60, 64, 69}},  // Am
    {41, {60, 65, 69}},  // F
    {36, {60, 64, 67}},  // C
    {43, {59, 62, 67}},  // G
    {41, {60, 65, 69}},  // F
    {43, {59, 62, 67}},  // G, leading back to the C of the first bar
}};

struct MelodyNote
{
    float beat;   // from the start of the loop
    float beats;  // length
    int note;     // MIDI
};

constexpr MelodyNote kMelody[] = {
    {0.0f, 1.0f, 76},  {1.0f, 0.5f, 79},  {1.5f, 0.5f, 76},  {2.0f, 1.0f, 72},  {3.0f, 0.5f, 74},
    {3.5f, 0.5f, 76},  {4.0f, 1.0f, 74},  {5.0f, 0.5f, 71},  {5.5f, 0.5f, 74},  {6.0f, 1.5f, 79},
    {8.0f, 1.0f, 72},  {9.0f, 0.5f, 76},  {9.5f, 0.5f, 81},  {10.0f, 1.0f, 79}, {11.0f, 1.0f, 76},
    {12.0f, 1.0f, 77}, {13.0f, 0.5f, 76}, {13.5f, 0.5f, 74}, {14.0f, 1.5f, 72}, {16.0f, 0.5f, 79},
    {16.5f, 0.5f, 81}, {17.0f, 0.5f, 79}, {17.5f, 0.5f, 76}, {18.0f, 1.0f, 84}, {19.0f, 1.0f, 79},
    {20.0f, 0.5f, 83}, {20.5f, 0.5f, 81}, {21.0f, 0.5f, 79}, {21.5f, 0.5f, 74}, {22.0f, 1.0f, 71},
    {23.0f, 1.0f, 74}, {24.0f, 1.0f, 81}, {25.0f, 0.5f, 79}, {25.5f, 0.5f, 77}, {26.0f, 0.5f, 76},
    {26.5f, 0.5f, 77}, {27.0f, 1.0f, 81}, {28.0f, 1.5f, 79}, {29.5f, 0.5f, 77}, {30.0f, 1.0f, 74},
    {31.0f, 1.0f, 71},
};

float Beat(float beat)
{
    return beat * kBeatSeconds;
}

Tone Note(Waveform waveform, float midiNote, float startSeconds, float holdSeconds, float gain,
          Envelope envelope)
{
    Tone tone;
    tone.waveform = waveform;
    tone.frequencyHz = Synthesizer::NoteHz(midiNote);
    tone.startSeconds = startSeconds;
    tone.holdSeconds = holdSeconds;
    tone.gain = gain;
    tone.envelope = envelope;
    return tone;
}

Tone Noise(float startSeconds, float holdSeconds, float gain, Envelope envelope, unsigned seed)
{
    Tone tone;
    tone.waveform = Waveform::Noise;
    tone.startSeconds = startSeconds;
    tone.holdSeconds = holdSeconds;
    tone.gain = gain;
    tone.envelope = envelope;
    tone.noiseSeed = seed;
    return tone;
}

// Each drum hit, chord and bass note is made once and laid down wherever it sounds: the loop
// costs little more than its distinct sounds, which keeps the start of the game quick.
struct MusicParts
{
    Synthesizer kick{GameSounds::kSampleRate};
    Synthesizer clap{GameSounds::kSampleRate};
    Synthesizer hat{GameSounds::kSampleRate};
    std::map<int, Synthesizer> plucks;  // by bass note: one per chord
    std::map<int, Synthesizer> pads;
    std::map<std::pair<int, float>, Synthesizer> bassNotes;  // by MIDI note and beats
};

void MakeDrums(MusicParts& parts)
{
    // A soft kick: a low sine dropping in pitch.
    Tone kick = Note(Waveform::Sine, 0.0f, 0.0f, 0.2f, 0.32f, {0.001f, 0.18f, 0.0f, 0.01f});
    kick.frequencyHz = 150.0f;
    kick.endFrequencyHz = 45.0f;
    parts.kick.Add(kick);
    // A light clap: a band of noise with a little tonal body.
    Tone clap = Noise(0.0f, 0.12f, 0.1f, {0.001f, 0.12f, 0.0f, 0.02f}, 1u);
    clap.lowPassHz = 5000.0f;
    clap.highPassHz = 1200.0f;
    parts.clap.Add(clap);
    Tone body = Note(Waveform::Triangle, 0.0f, 0.0f, 0.05f, 0.06f, {0.001f, 0.05f, 0.0f, 0.02f});
    body.frequencyHz = 200.0f;
    body.endFrequencyHz = 160.0f;
    parts.clap.Add(body);
    Tone hat = Noise(0.0f, 0.03f, 0.04f, {0.001f, 0.03f, 0.0f, 0.02f}, 2u);
    hat.highPassHz = 7000.0f;
    parts.hat.Add(hat);
}

const Synthesizer& ChordPart(std::map<int, Synthesizer>& made, const Chord& chord, bool pad)
{
    auto [it, isNew] = made.try_emplace(chord.bassNote, GameSounds::kSampleRate);
    if (!isNew)
        return it->second;
    for (int note : chord.voicing) {
        if (pad) {
            // Soft, holding the whole bar.
            it->second.Add(Note(Waveform::Sine, static_cast<float>(note), 0.0f,
                                Beat(static_cast<float>(kBeatsPerBar)) - 0.2f, 0.035f,
                                {0.3f, 0.0f, 1.0f, 0.4f}));
        } else {
            Tone pluck = Note(Waveform::Triangle, static_cast<float>(note), 0.0f, 0.2f, 0.06f,
                              {0.003f, 0.18f, 0.0f, 0.05f});
            pluck.lowPassHz = 3000.0f;
            it->second.Add(pluck);
        }
    }
    return it->second;
}

const Synthesizer& BassNote(MusicParts& parts, int note, float beats)
{
    auto [it, isNew] = parts.bassNotes.try_emplace({note, beats}, GameSounds::kSampleRate);
    if (isNew) {
        Tone bass = Note(Waveform::Saw, static_cast<float>(note), 0.0f, Beat(beats), 0.2f,
                         {0.005f, 0.2f, 0.6f, 0.06f});
        bass.lowPassHz = 420.0f;
        it->second.Add(bass);
    }
    return it->second;
}

void AddBar(Synthesizer& mix, MusicParts& parts, const Chord& chord, float barStart)
{
    for (int beat = 0; beat < kBeatsPerBar; ++beat) {
        const float at = barStart + Beat(static_cast<float>(beat));
        mix.Mix(beat % 2 == 0 ? parts.kick : parts.clap, 1.0f, at);
        // A hi-hat tick and a chord pluck on every off-beat.
        mix.Mix(parts.hat, 1.0f, at + Beat(0.5f));
        mix.Mix(ChordPart(parts.plucks, chord, false), 1.0f, at + Beat(0.5f));
    }
    mix.Mix(ChordPart(parts.pads, chord, true), 1.0f, barStart);
    // Root, root, fifth, octave, fifth: a gentle walking bounce.
    constexpr struct
    {
        float beat;
        float beats;
        int interval;
    } kBassLine[] = {
        {0.0f, 0.75f, 0}, {1.5f, 0.5f, 0}, {2.0f, 0.75f, 7}, {3.0f, 0.4f, 12}, {3.5f, 0.4f, 7}};
    for (const auto& step : kBassLine)
        mix.Mix(BassNote(parts, chord.bassNote + step.interval, step.beats), 1.0f,
                barStart + Beat(step.beat));
}

AudioClip MakeMusic()
{
    MusicParts parts;
    MakeDrums(parts);
    Synthesizer mix(GameSounds::kSampleRate);
    for (int bar = 0; bar < kBars; ++bar)
        AddBar(mix, parts, kProgression[static_cast<std::size_t>(bar)],
               Beat(static_cast<float>(bar * kBeatsPerBar)));
    // The lead sings apart with a dotted-eighth echo of its own.
    Synthesizer lead(GameSounds::kSampleRate);
    for (const MelodyNote& note : kMelody) {
        Tone tone = Note(Waveform::Square, static_cast<float>(note.note), Beat(note.beat),
                         Beat(note.beats) * 0.85f, 0.14f, {0.01f, 0.15f, 0.55f, 0.12f});
        tone.pulseWidth = 0.3f;
        tone.lowPassHz = 2500.0f;
        tone.vibratoHz = 5.5f;
        tone.vibratoCents = 12.0f;
        lead.Add(tone);
    }
    lead.Echo(Beat(0.75f), 0.3f);
    mix.Mix(lead);
    return mix.TakeLoop(kLoopSeconds, 0.5f);
}

// A soft muffled pop with a quick downward zip: heard at every shot, so it stays unobtrusive.
AudioClip MakeShot()
{
    Synthesizer synth(GameSounds::kSampleRate);
    Tone zip = Note(Waveform::Square, 0.0f, 0.0f, 0.07f, 0.5f, {0.002f, 0.06f, 0.3f, 0.05f});
    zip.frequencyHz = 520.0f;
    zip.endFrequencyHz = 130.0f;
    zip.lowPassHz = 1800.0f;
    synth.Add(zip);
    Tone thump = Note(Waveform::Sine, 0.0f, 0.0f, 0.06f, 0.5f, {0.001f, 0.06f, 0.0f, 0.03f});
    thump.frequencyHz = 160.0f;
    thump.endFrequencyHz = 60.0f;
    synth.Add(thump);
    Tone puff = Noise(0.0f, 0.03f, 0.3f, {0.001f, 0.03f, 0.0f, 0.02f}, 11u);
    puff.lowPassHz = 2500.0f;
    synth.Add(puff);
    return synth.TakeClip(0.5f);
}

// A bright rising blip with a small bell on top: the reward of every good shot.
AudioClip MakePaint()
{
    Synthesizer synth(GameSounds::kSampleRate);
    Tone blip = Note(Waveform::Sine, 0.0f, 0.0f, 0.04f, 0.5f, {0.002f, 0.04f, 0.4f, 0.08f});
    blip.frequencyHz = 660.0f;
    blip.endFrequencyHz = 1320.0f;
    synth.Add(blip);
    synth.Add(Note(Waveform::Triangle, 91.0f, 0.03f, 0.02f, 0.3f, {0.002f, 0.15f, 0.0f, 0.1f}));
    return synth.TakeClip(0.6f);
}

// A wobbling downward slide: clearly a miss, without being harsh.
AudioClip MakeFail()
{
    Synthesizer synth(GameSounds::kSampleRate);
    Tone slide = Note(Waveform::Saw, 63.0f, 0.0f, 0.28f, 0.5f, {0.01f, 0.1f, 0.7f, 0.12f});
    slide.endFrequencyHz = Synthesizer::NoteHz(50.0f);
    slide.lowPassHz = 1200.0f;
    slide.vibratoHz = 9.0f;
    slide.vibratoCents = 40.0f;
    slide.unisonCents = 15.0f;
    synth.Add(slide);
    Tone thud = Noise(0.0f, 0.05f, 0.3f, {0.001f, 0.05f, 0.0f, 0.03f}, 23u);
    thud.lowPassHz = 600.0f;
    synth.Add(thud);
    return synth.TakeClip(0.6f);
}

// A quick run up the C major chord with a sparkle.
AudioClip MakeTierCleared()
{
    Synthesizer synth(GameSounds::kSampleRate);
    constexpr int kRun[] = {72, 76, 79, 84};
    float at = 0.0f;
    for (int note : kRun) {
        synth.Add(Note(Waveform::Triangle, static_cast<float>(note), at, 0.06f, 0.35f,
                       {0.002f, 0.12f, 0.2f, 0.15f}));
        synth.Add(Note(Waveform::Sine, static_cast<float>(note + 12), at, 0.06f, 0.12f,
                       {0.002f, 0.1f, 0.0f, 0.1f}));
        at += 0.05f;
    }
    Tone sparkle = Noise(0.0f, 0.15f, 0.05f, {0.01f, 0.15f, 0.0f, 0.1f}, 31u);
    sparkle.highPassHz = 8000.0f;
    synth.Add(sparkle);
    synth.Echo(0.09f, 0.25f);
    return synth.TakeClip(0.6f);
}

// A run from below into a ringing C major chord: a tower is down.
AudioClip MakeStageComplete()
{
    Synthesizer synth(GameSounds::kSampleRate);
    constexpr int kRun[] = {67, 72, 76, 79};
    float at = 0.0f;
    for (int note : kRun) {
        Tone step = Note(Waveform::Square, static_cast<float>(note), at, 0.06f, 0.25f,
                         {0.003f, 0.08f, 0.4f, 0.08f});
        step.pulseWidth = 0.25f;
        step.lowPassHz = 3000.0f;
        synth.Add(step);
        at += 0.07f;
    }
    for (int note : {72, 76, 79, 84}) {
        Tone ring = Note(Waveform::Triangle, static_cast<float>(note), 0.3f, 0.35f, 0.15f,
                         {0.01f, 0.3f, 0.5f, 0.4f});
        ring.vibratoHz = 5.0f;
        ring.vibratoCents = 10.0f;
        synth.Add(ring);
    }
    synth.Echo(0.12f, 0.3f);
    return synth.TakeClip(0.7f);
}

// A little fanfare: three quick calls, a climb and a long held chord with a cymbal.
AudioClip MakeLevelComplete()
{
    Synthesizer synth(GameSounds::kSampleRate);
    constexpr MelodyNote kFanfare[] = {{0.0f, 0.06f, 67}, {0.1f, 0.06f, 67},  {0.2f, 0.06f, 67},
                                       {0.3f, 0.15f, 72}, {0.45f, 0.15f, 76}, {0.6f, 0.8f, 79}};
    for (const MelodyNote& call : kFanfare) {
        Tone lead = Note(Waveform::Square, static_cast<float>(call.note), call.beat, call.beats,
                         0.28f, {0.005f, 0.1f, 0.6f, 0.2f});
        lead.pulseWidth = 0.35f;
        lead.lowPassHz = 3500.0f;
        if (call.beats > 0.5f) {
            lead.vibratoHz = 5.5f;
            lead.vibratoCents = 15.0f;
        }
        synth.Add(lead);
    }
    for (int note : {60, 64, 67, 72}) {
        Tone chord = Note(Waveform::Saw, static_cast<float>(note), 0.6f, 0.8f, 0.08f,
                          {0.02f, 0.2f, 0.7f, 0.5f});
        chord.lowPassHz = 2000.0f;
        chord.unisonCents = 8.0f;
        synth.Add(chord);
    }
    synth.Add(Note(Waveform::Triangle, 48.0f, 0.6f, 0.8f, 0.3f, {0.005f, 0.3f, 0.6f, 0.4f}));
    Tone cymbal = Noise(0.6f, 0.05f, 0.08f, {0.002f, 0.8f, 0.0f, 0.6f}, 41u);
    cymbal.highPassHz = 5000.0f;
    synth.Add(cymbal);
    synth.Echo(0.15f, 0.25f);
    return synth.TakeClip(0.75f);
}

// Two quick bright notes a fourth apart, the second ringing on: a coin picked up on the road.
AudioClip MakeCoin()
{
    Synthesizer synth(GameSounds::kSampleRate);
    Tone first = Note(Waveform::Square, 83.0f, 0.0f, 0.05f, 0.3f, {0.002f, 0.04f, 0.5f, 0.02f});
    first.pulseWidth = 0.25f;
    first.lowPassHz = 5000.0f;
    synth.Add(first);
    Tone second = Note(Waveform::Square, 88.0f, 0.06f, 0.1f, 0.3f, {0.002f, 0.1f, 0.4f, 0.18f});
    second.pulseWidth = 0.25f;
    second.lowPassHz = 5000.0f;
    synth.Add(second);
    synth.Add(Note(Waveform::Sine, 100.0f, 0.06f, 0.04f, 0.08f, {0.002f, 0.1f, 0.0f, 0.1f}));
    return synth.TakeClip(0.55f);
}

}  // namespace

GameSounds::NamedClips GameSounds::Synthesize()
{
    auto shared = [](AudioClip clip) { return std::make_shared<const AudioClip>(std::move(clip)); };
    return {
        {SoundNames::kMusic, shared(MakeMusic())},
        {SoundNames::kShot, shared(MakeShot())},
        {SoundNames::kPaint, shared(MakePaint())},
        {SoundNames::kFail, shared(MakeFail())},
        {SoundNames::kTierCleared, shared(MakeTierCleared())},
        {SoundNames::kStageComplete, shared(MakeStageComplete())},
        {SoundNames::kLevelComplete, shared(MakeLevelComplete())},
        {SoundNames::kCoin, shared(MakeCoin())},
    };
}

const GameSounds::NamedClips& GameSounds::All()
{
    static const NamedClips sounds = Synthesize();
    return sounds;
}

void GameSounds::Register(AudioSystem& audio)
{
    for (const auto& [name, clip] : All())
        audio.AddClip(std::string(name), clip);
}

}  // namespace spinshot
