#include "engine/audio/Synthesizer.h"

#include "tests/engine/audio/SampleMeasures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace spinshot::testing_audio {
namespace {

constexpr int kRate = Synthesizer::kDefaultSampleRate;

std::size_t At(float seconds)
{
    return static_cast<std::size_t>(std::lround(seconds * kRate));
}

Tone Held(Waveform waveform, float frequencyHz, float startSeconds, float holdSeconds)
{
    Tone tone;
    tone.waveform = waveform;
    tone.frequencyHz = frequencyHz;
    tone.startSeconds = startSeconds;
    tone.holdSeconds = holdSeconds;
    tone.envelope = {0.01f, 0.0f, 1.0f, 0.05f};
    return tone;
}

struct NoteCase
{
    float midiNote;
    float frequencyHz;
};

class SynthesizerNoteTest : public testing::TestWithParam<NoteCase>
{};

TEST_P(SynthesizerNoteTest, AHeldNoteSoundsAtItsFrequency)
{
    EXPECT_NEAR(Synthesizer::NoteHz(GetParam().midiNote), GetParam().frequencyHz, 0.01f);

    Synthesizer synth;
    synth.Add(Held(Waveform::Triangle, Synthesizer::NoteHz(GetParam().midiNote), 0.25f, 2.0f));
    AudioClip clip = synth.TakeClip(0.8f);

    // Two whole seconds inside the hold, past the attack.
    int periods = UpwardCrossings(clip.samples, At(0.27f), At(2.27f));
    EXPECT_NEAR(periods, 2.0f * GetParam().frequencyHz, 1.0);
    EXPECT_EQ(Peak(clip.samples, 0, At(0.25f)), 0.0f) << "silent before the start";
}

INSTANTIATE_TEST_SUITE_P(Notes, SynthesizerNoteTest,
                         testing::Values(NoteCase{69.0f, 440.0f}, NoteCase{60.0f, 261.6256f},
                                         NoteCase{36.0f, 65.4064f}, NoteCase{93.0f, 1760.0f}));

TEST(SynthesizerTest, AGlideMovesEvenlyInPitchToItsEndFrequency)
{
    Synthesizer synth;
    Tone tone = Held(Waveform::Sine, 200.0f, 0.0f, 2.0f);
    tone.envelope = {0.0f, 0.0f, 1.0f, 0.0f};
    tone.endFrequencyHz = 800.0f;
    synth.Add(tone);
    AudioClip clip = synth.TakeClip(1.0f);

    // Pitch doubles each second: about 200, 400 and 800 Hz at 0, 1 and 2 s.
    EXPECT_NEAR(UpwardCrossings(clip.samples, 0, At(0.1f)), 20.7, 1.5);
    EXPECT_NEAR(UpwardCrossings(clip.samples, At(0.95f), At(1.05f)), 40.0, 1.5);
    EXPECT_NEAR(UpwardCrossings(clip.samples, At(1.9f), At(2.0f)), 77.3, 1.5);
}

TEST(SynthesizerTest, EverySoundEndsInSilence)
{
    Synthesizer synth;
    Tone saw = Held(Waveform::Saw, 330.0f, 0.0f, 0.2f);
    saw.lowPassHz = 2000.0f;
    synth.Add(saw);
    Tone noise = Held(Waveform::Noise, 0.0f, 0.1f, 0.3f);
    noise.highPassHz = 4000.0f;
    synth.Add(noise);
    AudioClip clip = synth.TakeClip(0.9f);

    // To the end of the later release, the noise's at 0.45 s, and not beyond.
    ASSERT_NEAR(static_cast<double>(clip.samples.size()), static_cast<double>(At(0.45f)), 2.0);
    EXPECT_EQ(clip.samples.back(), 0.0f);
    // The last millisecond of the release is nearly silent already.
    EXPECT_LT(Peak(clip.samples, clip.samples.size() - At(0.001f)), 0.02f);
    EXPECT_GT(Peak(clip.samples), 0.5f);
}

TEST(SynthesizerTest, AClipPeaksAtTheAskedLevelHoweverLoudItsTonesStack)
{
    for (float peak : {1.0f, 0.5f}) {
        Synthesizer synth;
        for (int i = 0; i < 20; ++i) {
            Tone tone = Held(Waveform::Square, 100.0f + 37.0f * i, 0.0f, 0.3f);
            tone.gain = 1.0f;
            synth.Add(tone);
        }
        AudioClip clip = synth.TakeClip(peak);
        EXPECT_FLOAT_EQ(Peak(clip.samples), peak);
        for (float sample : clip.samples)
            ASSERT_TRUE(sample >= -1.0f && sample <= 1.0f) << sample;
    }
}

TEST(SynthesizerTest, SilenceStaysSilentAndTakingEmptiesTheSynthesiser)
{
    Synthesizer synth;
    Tone quiet = Held(Waveform::Sine, 440.0f, 0.0f, 0.1f);
    quiet.gain = 0.0f;
    synth.Add(quiet);
    AudioClip clip = synth.TakeClip(0.9f);
    EXPECT_FALSE(clip.samples.empty());
    EXPECT_EQ(Peak(clip.samples), 0.0f);
    EXPECT_EQ(synth.LengthSeconds(), 0.0f);
    EXPECT_EQ(clip.sampleRate, kRate);
}

TEST(SynthesizerTest, ALoopCarriesWhatRingsPastItsEndOntoItsStart)
{
    Synthesizer synth;
    // Starts 0.1 s before the loop's end and rings 0.25 s on: 0.15 s of it belongs at the start.
    synth.Add(Held(Waveform::Sine, 500.0f, 0.9f, 0.2f));
    AudioClip loop = synth.TakeLoop(1.0f, 0.5f);

    ASSERT_EQ(loop.samples.size(), At(1.0f));
    EXPECT_GT(Peak(loop.samples, 0, At(0.1f)), 0.3f);
    EXPECT_EQ(Peak(loop.samples, At(0.2f), At(0.9f)), 0.0f);
    EXPECT_FLOAT_EQ(Peak(loop.samples), 0.5f);
    // Played again and again, the end runs on into the start without a step.
    EXPECT_LT(std::fabs(loop.samples.front() - loop.samples.back()), 0.1f);
}

TEST(SynthesizerTest, AnEchoRepeatsTheSoundWeakerEachTime)
{
    Synthesizer synth;
    Tone blip = Held(Waveform::Sine, 1000.0f, 0.0f, 0.05f);
    synth.Add(blip);
    synth.Echo(0.25f, 0.5f);
    AudioClip clip = synth.TakeClip(1.0f);

    float first = Peak(clip.samples, 0, At(0.1f));
    float second = Peak(clip.samples, At(0.25f), At(0.35f));
    float third = Peak(clip.samples, At(0.5f), At(0.6f));
    EXPECT_NEAR(second / first, 0.5f, 0.02f);
    EXPECT_NEAR(third / first, 0.25f, 0.02f);
    EXPECT_EQ(Peak(clip.samples, At(0.1f), At(0.25f)), 0.0f) << "nothing between the repeats";
    // Grown until the repeats fall below a thousandth.
    EXPECT_LT(Peak(clip.samples, clip.samples.size() - At(0.25f)), first * 0.002f);
}

TEST(SynthesizerTest, AMixedPartAddsInSampleForSampleAtItsGainAndTime)
{
    Synthesizer hit;
    hit.Add(Held(Waveform::Sine, 300.0f, 0.0f, 0.2f));
    Synthesizer mix;
    mix.Add(Held(Waveform::Sine, 300.0f, 0.0f, 0.2f));
    mix.Mix(hit, 0.5f, 0.5f);
    mix.Mix(hit, 0.5f, 0.5f);
    mix.Mix(hit, 0.25f, 1.0f);
    EXPECT_NEAR(mix.LengthSeconds(), 1.0f + hit.LengthSeconds(), 1.0f / kRate);
    AudioClip clip = mix.TakeClip(1.0f);

    const float whole = Peak(clip.samples, 0, At(0.3f));
    EXPECT_NEAR(Peak(clip.samples, At(0.5f), At(0.8f)), whole, 0.01f) << "two halves make one";
    EXPECT_NEAR(Peak(clip.samples, At(1.0f), At(1.3f)), whole * 0.25f, 0.01f);
    EXPECT_EQ(Peak(clip.samples, At(0.3f), At(0.5f)), 0.0f);
    // Laid exactly: the copy at 1 s is the first sound scaled, sample for sample.
    for (std::size_t i = 0; i < At(0.25f); ++i)
        ASSERT_NEAR(clip.samples[At(1.0f) + i], 0.25f * clip.samples[i], 1e-6f) << i;
}

struct FilterCase
{
    const char* name;
    float frequencyHz;
    float lowPassHz;
    float highPassHz;
    float minKept;  // share of the unfiltered tone's loudness left, at least...
    float maxKept;  // ...and at most
};

void PrintTo(const FilterCase& c, std::ostream* out)
{
    *out << c.name;
}

class SynthesizerFilterTest : public testing::TestWithParam<FilterCase>
{};

TEST_P(SynthesizerFilterTest, KeepsThePassBandAndCutsTheRest)
{
    const FilterCase& c = GetParam();
    // The plain tone first, the filtered one a second later, in one clip: one scale for both.
    Synthesizer synth;
    synth.Add(Held(Waveform::Sine, c.frequencyHz, 0.0f, 0.5f));
    Tone filtered = Held(Waveform::Sine, c.frequencyHz, 1.0f, 0.5f);
    filtered.lowPassHz = c.lowPassHz;
    filtered.highPassHz = c.highPassHz;
    synth.Add(filtered);
    AudioClip clip = synth.TakeClip(1.0f);

    float kept = Rms(clip.samples, At(1.1f), At(1.5f)) / Rms(clip.samples, At(0.1f), At(0.5f));
    EXPECT_GE(kept, c.minKept);
    EXPECT_LE(kept, c.maxKept);
}

INSTANTIATE_TEST_SUITE_P(
    Filters, SynthesizerFilterTest,
    testing::Values(FilterCase{"LowPassKeepsALowTone", 100.0f, 1000.0f, 0.0f, 0.97f, 1.01f},
                    // Two poles: a decade above the cut-off keeps about a hundredth.
                    FilterCase{"LowPassCutsAHighTone", 5000.0f, 500.0f, 0.0f, 0.0f, 0.02f},
                    FilterCase{"HighPassKeepsAHighTone", 5000.0f, 0.0f, 200.0f, 0.97f, 1.01f},
                    // One pole: a decade and more below keeps about a twentieth.
                    FilterCase{"HighPassCutsALowTone", 100.0f, 0.0f, 2000.0f, 0.0f, 0.07f}),
    [](const testing::TestParamInfo<FilterCase>& info) { return info.param.name; });

}  // namespace
}  // namespace spinshot::testing_audio
