/*
 * Checks the raw waveforms sample by sample: pitch by counting zero crossings, level by peak and
 * loudness, and shape against a computed sine. Samples pulls a run of values from an Oscillator,
 * whose state moves on with each one, so a test that draws twice from one oscillator sees a
 * continuous signal.
 */
#include "engine/audio/Oscillator.h"

#include "engine/core/Random.h"
#include "tests/engine/audio/SampleMeasures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace spinshot::testing_audio {
namespace {

constexpr int kRate = 44100;

std::vector<float> Samples(Oscillator& oscillator, float frequencyHz, std::size_t count)
{
    std::vector<float> samples(count);
    for (float& sample : samples)
        sample = oscillator.Next(frequencyHz);
    return samples;
}

struct ToneCase
{
    Waveform waveform;
    float frequencyHz;
};

class OscillatorToneTest : public testing::TestWithParam<ToneCase>
{};

TEST_P(OscillatorToneTest, OneSecondHoldsOnePeriodPerHertzWithinFullScale)
{
    Oscillator oscillator(GetParam().waveform, kRate);
    std::vector<float> second = Samples(oscillator, GetParam().frequencyHz, kRate);

    int periods = UpwardCrossings(second, 0, second.size());
    // A wave starting at zero has no earlier sample to count a crossing from, and a frequency such
    // as 261.6 Hz has no whole count, hence the tolerance of one.
    EXPECT_NEAR(periods, GetParam().frequencyHz, 1.0);
    // The smoothed edges of square and saw may overshoot a little, never audibly.
    EXPECT_LE(Peak(second), 1.05f);
    // Catches a wave that has the right pitch but is far too quiet.
    EXPECT_GT(Peak(second), 0.9f);
}

INSTANTIATE_TEST_SUITE_P(
    Waveforms, OscillatorToneTest,
    testing::Values(ToneCase{Waveform::Sine, 110.0f}, ToneCase{Waveform::Sine, 440.0f},
                    ToneCase{Waveform::Sine, 3520.0f}, ToneCase{Waveform::Triangle, 261.6f},
                    ToneCase{Waveform::Triangle, 1000.0f}, ToneCase{Waveform::Square, 55.0f},
                    ToneCase{Waveform::Square, 880.0f}, ToneCase{Waveform::Saw, 98.0f},
                    ToneCase{Waveform::Saw, 2000.0f}));

TEST(OscillatorTest, SineFollowsTheTrueSine)
{
    constexpr float kHz = 441.0f;  // exactly 100 samples a period
    Oscillator oscillator(Waveform::Sine, kRate);
    std::vector<float> period = Samples(oscillator, kHz, 100);
    for (std::size_t i = 0; i < period.size(); ++i) {
        double expected = std::sin(2.0 * std::numbers::pi * static_cast<double>(i) / 100.0);
        EXPECT_NEAR(period[i], expected, 0.002) << "sample " << i;
    }
}

TEST(OscillatorTest, GlidingKeepsThePhaseWithoutAJump)
{
    Oscillator oscillator(Waveform::Sine, kRate);
    std::vector<float> low = Samples(oscillator, 200.0f, 1000);
    // The last low sample lies 999 * 200 / 44100 = 4.53 periods in, at about -0.19. An oscillator
    // that restarted at zero here would step by 0.19 and break the bound below.
    std::vector<float> high = Samples(oscillator, 800.0f, 10);
    // The largest step of an 800 Hz sine between samples is 2 pi 800 / 44100, about 0.11.
    EXPECT_LT(std::fabs(high[0] - low.back()), 0.12f);
}

TEST(OscillatorTest, PulseWidthSetsTheShareSpentHigh)
{
    Oscillator oscillator(Waveform::Square, kRate);
    oscillator.pulseWidth = 0.25f;
    std::vector<float> samples = Samples(oscillator, 100.0f, kRate);
    int high = 0;
    for (float sample : samples)
        high += sample > 0.0f ? 1 : 0;
    // A 100 Hz period is 441 samples, so about 110 of them should be positive.
    EXPECT_NEAR(static_cast<double>(high) / kRate, 0.25, 0.01);
}

TEST(OscillatorTest, NoiseRepeatsPerSeedAndLeavesTheGameRandomAlone)
{
    Random::Seed(77);
    const int expected = Random::Range(0, 1'000'000);
    // Seeding again rewinds the game's generator after the peek above, so the final check sees the
    // same number only if the noise drew nothing from it.
    Random::Seed(77);

    Oscillator first(Waveform::Noise, kRate, 5);
    Oscillator again(Waveform::Noise, kRate, 5);
    Oscillator other(Waveform::Noise, kRate, 6);
    std::vector<float> a = Samples(first, 0.0f, 4096);
    std::vector<float> b = Samples(again, 0.0f, 4096);
    std::vector<float> c = Samples(other, 0.0f, 4096);

    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_LE(Peak(a), 1.0f);
    // White noise over [-1, 1] has a loudness of 1 / sqrt(3).
    EXPECT_NEAR(Rms(a), 0.577f, 0.03f);
    EXPECT_EQ(Random::Range(0, 1'000'000), expected);
}

}  // namespace
}  // namespace spinshot::testing_audio
