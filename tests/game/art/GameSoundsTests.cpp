// The game's synthesised sounds: one under every name the game plays, each within full scale and
// audible; effects short and ending in silence; the music a seamless loop of 8 to 16 s at a
// soft level; made once per run and shared by every system they are registered in.
#include "game/art/GameSounds.h"

#include "engine/audio/SilentAudioSystem.h"
#include "game/core/SoundNames.h"
#include "tests/engine/audio/SampleMeasures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace spinshot::testing_audio {
namespace {

constexpr const char* kEffects[] = {SoundNames::kShot,          SoundNames::kPaint,
                                    SoundNames::kFail,          SoundNames::kTierCleared,
                                    SoundNames::kStageComplete, SoundNames::kLevelComplete,
                                    SoundNames::kCoin};

class GameSoundsTest : public testing::Test
{
protected:
    void SetUp() override { GameSounds::Register(audio); }

    const AudioClip& Clip(const char* name)
    {
        AudioClipRef clip = audio.Clip(name);
        EXPECT_NE(clip, nullptr) << name;
        static const AudioClip kEmpty;
        return clip ? *clip : kEmpty;
    }

    SilentAudioSystem audio;
};

TEST_F(GameSoundsTest, EverySoundIsWithinFullScaleAndAudible)
{
    EXPECT_EQ(GameSounds::All().size(), std::size(kEffects) + 1);
    for (const auto& [name, clip] : GameSounds::All()) {
        SCOPED_TRACE(std::string(name));
        ASSERT_EQ(clip->sampleRate, GameSounds::kSampleRate);
        ASSERT_FALSE(clip->samples.empty());
        for (float sample : clip->samples)
            ASSERT_TRUE(std::isfinite(sample) && sample >= -1.0f && sample <= 1.0f) << sample;
        EXPECT_GT(Peak(clip->samples), 0.3f);
        EXPECT_GT(Rms(clip->samples), 0.02f);
    }
}

TEST_F(GameSoundsTest, EffectsAreShortAndEndInSilence)
{
    for (const char* name : kEffects) {
        SCOPED_TRACE(name);
        const AudioClip& clip = Clip(name);
        EXPECT_LT(clip.DurationSeconds(), 3.0f);
        ASSERT_GT(clip.samples.size(), 100u);
        EXPECT_LT(std::fabs(clip.samples.front()), 0.01f) << "starts without a click";
        EXPECT_LT(Peak(clip.samples, clip.samples.size() - 44), 0.01f) << "ends in silence";
    }
    // Heard at every tap, the shot is the shortest and does not outlast a quick double tap.
    EXPECT_LT(Clip(SoundNames::kShot).DurationSeconds(), 0.25f);
}

TEST_F(GameSoundsTest, TheMusicIsASoftSeamlessLoop)
{
    const AudioClip& music = Clip(SoundNames::kMusic);
    EXPECT_GE(music.DurationSeconds(), 8.0f);
    EXPECT_LE(music.DurationSeconds(), 16.0f);
    EXPECT_LE(Peak(music.samples), 0.6f) << "under the effects";
    // Looping, the last sample runs on into the first as any two neighbours do.
    float largestStep = 0.0f;
    for (std::size_t i = 1; i < music.samples.size(); ++i)
        largestStep = std::max(largestStep, std::fabs(music.samples[i] - music.samples[i - 1]));
    EXPECT_LE(std::fabs(music.samples.front() - music.samples.back()), largestStep);
    // Sound throughout: no bar of the loop is silent.
    const std::size_t bar = music.samples.size() / 8;
    for (std::size_t b = 0; b < 8; ++b)
        EXPECT_GT(Rms(music.samples, b * bar, (b + 1) * bar), 0.02f) << "bar " << b;
}

TEST_F(GameSoundsTest, MadeOnceAndSharedByEverySystem)
{
    SilentAudioSystem other;
    GameSounds::Register(other);
    for (const auto& [name, clip] : GameSounds::All()) {
        EXPECT_EQ(audio.Clip(name), clip);
        EXPECT_EQ(other.Clip(name), clip);
    }
}

TEST(GameSoundsSynthesisTest, MakesTheSameSoundsEveryTime)
{
    GameSounds::NamedClips first = GameSounds::Synthesize();
    GameSounds::NamedClips again = GameSounds::Synthesize();
    ASSERT_EQ(first.size(), again.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].first, again[i].first);
        EXPECT_EQ(first[i].second->samples, again[i].second->samples) << first[i].first;
    }
}

}  // namespace
}  // namespace spinshot::testing_audio
