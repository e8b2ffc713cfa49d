/*
 * Exercises the real mixer behind OpenAudioSystem without hardware, by naming the driver SDL must
 * use before the system opens. With the dummy driver the tests expect an SdlAudioSystem, and the
 * pause test asks SDL_mixer directly which channels are playing or paused; with a driver that does
 * not exist they expect the silent fallback. Log capture starts with the choice of driver, so
 * messages from opening the device are seen too.
 */
#include "engine/audio/sdl/SdlAudioSystem.h"

#include "engine/audio/AudioSystemFactory.h"
#include "engine/audio/SilentAudioSystem.h"
#include "engine/audio/Synthesizer.h"
#include "engine/core/Log.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace spinshot {
namespace {

// Picks SDL's audio driver for one test and puts the caller's choice back afterwards.
class AudioDriverTest : public testing::Test
{
protected:
    // Call this before OpenAudioSystem: SDL reads the variable when its audio starts, and the
    // capture must already be on to hold what opening logs.
    void UseDriver(const char* driver)
    {
        // The value is copied before setenv runs, since that may invalidate the pointer getenv
        // returned.
        if (const char* before = std::getenv("SDL_AUDIODRIVER"))
            saved = before;
        setenv("SDL_AUDIODRIVER", driver, 1);
        Log::StartCapture();
    }
    // The test's AudioSystem, a local of the test body, is already destroyed here, so the driver
    // is put back only after the system is gone.
    void TearDown() override
    {
        Log::StopCapture();
        if (saved)
            setenv("SDL_AUDIODRIVER", saved->c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }

    static AudioClipRef Beep(float frequencyHz, float seconds,
                             int sampleRate = Synthesizer::kDefaultSampleRate)
    {
        Synthesizer synth(sampleRate);
        Tone tone;
        tone.frequencyHz = frequencyHz;
        tone.holdSeconds = seconds;
        synth.Add(tone);
        return std::make_shared<AudioClip>(synth.TakeClip(0.5f));
    }

    // Empty when the variable was not set, in which case it is removed again rather than set to an
    // empty string.
    std::optional<std::string> saved;
};

TEST_F(AudioDriverTest, WithADevicePlaysEffectsAndMusicWithoutAWord)
{
    // SDL's dummy driver consumes the sound as a device would, at the device's pace.
    UseDriver("dummy");
    std::unique_ptr<AudioSystem> audio = OpenAudioSystem();
    // The cast shows which implementation the factory chose; it gives null if opening fell back to
    // silence.
    auto* mixer = dynamic_cast<SdlAudioSystem*>(audio.get());
    ASSERT_NE(mixer, nullptr) << "the dummy device should open";
    EXPECT_GT(mixer->DeviceRate(), 0);
    EXPECT_GT(mixer->DeviceChannels(), 0);

    audio->AddClip("shot", Beep(880.0f, 0.1f));
    audio->AddClip("theme", Beep(220.0f, 1.0f));
    // At another rate than the device's, SDL's converter resamples it.
    audio->AddClip("low", Beep(440.0f, 0.2f, 22050));
    EXPECT_TRUE(audio->HasClip("shot"));
    EXPECT_TRUE(audio->HasClip("low"));
    EXPECT_FALSE(audio->HasClip("missing"));
    audio->PlayEffect("low");
    for (int i = 0; i < 40; ++i)  // more than there are channels: the rest are dropped
        audio->PlayEffect("shot");
    audio->PlayMusic("theme");
    audio->PlayMusic("theme");
    EXPECT_EQ(audio->MusicPlaying(), "theme");
    // Replacing the playing track's clip keeps the track playing, now with the new sound.
    audio->AddClip("theme", Beep(330.0f, 1.0f));
    EXPECT_EQ(audio->MusicPlaying(), "theme");
    audio->SetVolume(AudioBus::Music, 0.5f);
    audio->SetVolume(AudioBus::Effects, 0.25f);
    EXPECT_EQ(audio->Volume(AudioBus::Music), 0.5f);
    EXPECT_EQ(audio->Volume(AudioBus::Effects), 0.25f);
    audio->StopMusic();
    EXPECT_EQ(audio->MusicPlaying(), "");

    for (const LogEntry& entry : Log::Captured())
        EXPECT_LT(entry.level, LogLevel::Warning) << entry.text;
}

TEST_F(AudioDriverTest, PausingHoldsEveryChannelAndResumingGoesOnFromThere)
{
    UseDriver("dummy");
    std::unique_ptr<AudioSystem> audio = OpenAudioSystem();
    ASSERT_NE(dynamic_cast<SdlAudioSystem*>(audio.get()), nullptr);
    audio->AddClip("shot", Beep(880.0f, 2.0f));
    audio->AddClip("theme", Beep(220.0f, 1.0f));
    audio->AddClip("boss", Beep(330.0f, 1.0f));
    audio->PlayMusic("theme");
    audio->PlayEffect("shot");
    // Music runs on an ordinary mixer channel, so -1, meaning all channels, counts it along with
    // the effect. The effect is 2 s long so that it is still sounding through the checks below.
    ASSERT_EQ(Mix_Playing(-1), 2);

    audio->SetPaused(SoundHold::FullScreenAd, true);
    EXPECT_TRUE(audio->Paused());
    EXPECT_EQ(Mix_Paused(-1), 2) << "the music and the effect are held";
    // Mix_Playing still counts a paused channel, so the count stays at 2 unless this effect takes
    // a channel of its own.
    audio->PlayEffect("shot");
    EXPECT_EQ(Mix_Playing(-1), 2) << "an effect played while held is dropped";
    // A new track waits for the resume, to fade in then.
    audio->PlayMusic("boss");
    EXPECT_EQ(audio->MusicPlaying(), "boss");
    EXPECT_EQ(Mix_Playing(SdlAudioSystem::kMusicChannel), 0);

    audio->SetPaused(SoundHold::FullScreenAd, false);
    EXPECT_FALSE(audio->Paused());
    EXPECT_EQ(Mix_Paused(-1), 0);
    EXPECT_EQ(Mix_Playing(-1), 2) << "the effect goes on and the new track starts";
    EXPECT_EQ(Mix_Playing(SdlAudioSystem::kMusicChannel), 1);

    audio->SetPaused(SoundHold::FullScreenAd, true);
    audio->StopMusic();
    audio->SetPaused(SoundHold::FullScreenAd, false);
    EXPECT_EQ(Mix_Playing(SdlAudioSystem::kMusicChannel), 0)
        << "a track stopped while held stays stopped";
}

TEST_F(AudioDriverTest, AnUnknownNameIsLoggedOnceAndPlaysNothing)
{
    UseDriver("dummy");
    std::unique_ptr<AudioSystem> audio = OpenAudioSystem();
    ASSERT_NE(dynamic_cast<SdlAudioSystem*>(audio.get()), nullptr);
    audio->PlayEffect("missing");
    audio->PlayEffect("missing");
    audio->PlayMusic("missing");
    EXPECT_EQ(audio->MusicPlaying(), "");
    int warnings = 0;
    for (const LogEntry& entry : Log::Captured())
        warnings += entry.level == LogLevel::Warning ? 1 : 0;
    // Three requests for the same name, two as an effect and one as music, share a single warning.
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(Log::CapturedContains("no clip is named 'missing'"));
}

TEST_F(AudioDriverTest, TheDeviceCanBeOpenedAgainAfterClosing)
{
    UseDriver("dummy");
    for (int i = 0; i < 2; ++i) {
        // Destroyed at the end of each pass, so the first system is gone before the second opens.
        std::unique_ptr<AudioSystem> audio = OpenAudioSystem();
        ASSERT_NE(dynamic_cast<SdlAudioSystem*>(audio.get()), nullptr) << "opening " << i;
        audio->AddClip("shot", Beep(440.0f, 0.05f));
        audio->PlayEffect("shot");
    }
}

TEST_F(AudioDriverTest, WithoutADeviceTheGameIsSilentAfterOneLine)
{
    UseDriver("no-such-driver");
    std::unique_ptr<AudioSystem> audio = OpenAudioSystem();
    ASSERT_NE(dynamic_cast<SilentAudioSystem*>(audio.get()), nullptr);
    audio->AddClip("shot", Beep(440.0f, 0.05f));
    audio->PlayEffect("shot");
    audio->PlayMusic("shot");

    // The single entry comes from opening; the clip and play calls after it must add none.
    ASSERT_EQ(Log::Captured().size(), 1u);
    EXPECT_EQ(Log::Captured()[0].level, LogLevel::Warning);
    EXPECT_TRUE(Log::CapturedContains("the game plays without sound"));
}

}  // namespace
}  // namespace spinshot
