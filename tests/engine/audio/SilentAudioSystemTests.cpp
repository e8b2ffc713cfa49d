/*
 * Pins the behaviour of the SilentAudioSystem, which records the requests made of it. Tests drive
 * it through the audio calls and compare the recorded list, so a call that changes nothing must
 * leave no entry. The current track, pause state, clips and volumes are read back through their
 * own queries.
 */
#include "engine/audio/SilentAudioSystem.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace spinshot {
namespace {

AudioClipRef Beep()
{
    auto clip = std::make_shared<AudioClip>();
    clip->samples.assign(100, 0.25f);
    return clip;
}

TEST(SilentAudioSystemTest, RecordsEveryRequestInOrder)
{
    SilentAudioSystem audio;
    audio.PlayEffect("shot");
    audio.PlayMusic("theme");
    audio.PlayEffect("paint");
    audio.PlayEffect("shot");
    audio.StopMusic();

    const std::vector<AudioRequest> expected{
        {AudioRequestKind::Effect, "shot"},  {AudioRequestKind::MusicStart, "theme"},
        {AudioRequestKind::Effect, "paint"}, {AudioRequestKind::Effect, "shot"},
        {AudioRequestKind::MusicStop, ""},
    };
    EXPECT_EQ(audio.Requests(), expected);
    EXPECT_EQ(audio.EffectNames(), (std::vector<std::string>{"shot", "paint", "shot"}));
    audio.ClearRequests();
    EXPECT_TRUE(audio.Requests().empty());
}

TEST(SilentAudioSystemTest, TheTrackPlayingCarriesOnAndStoppingNothingIsNoRequest)
{
    SilentAudioSystem audio;
    audio.StopMusic();
    EXPECT_TRUE(audio.Requests().empty());

    audio.PlayMusic("theme");
    audio.PlayMusic("theme");
    EXPECT_EQ(audio.MusicPlaying(), "theme");
    audio.PlayMusic("boss");
    EXPECT_EQ(audio.MusicPlaying(), "boss");
    audio.StopMusic();
    audio.StopMusic();
    EXPECT_EQ(audio.MusicPlaying(), "");

    // Six calls leave three entries: the first stop, the repeated theme and the last stop change
    // nothing. Going straight from theme to boss records no stop in between.
    const std::vector<AudioRequest> expected{
        {AudioRequestKind::MusicStart, "theme"},
        {AudioRequestKind::MusicStart, "boss"},
        {AudioRequestKind::MusicStop, ""},
    };
    EXPECT_EQ(audio.Requests(), expected);
}

// An ad that closes while the game is paused, or a pause lifted under an ad, leaves the sound
// held by the other.
TEST(SilentAudioSystemTest, TheSoundGoesOnOnlyOnceEveryHoldIsOff)
{
    SilentAudioSystem audio;
    audio.SetPaused(SoundHold::FullScreenAd, true);
    audio.SetPaused(SoundHold::GamePaused, true);
    audio.SetPaused(SoundHold::FullScreenAd, false);
    EXPECT_TRUE(audio.Paused());
    audio.PlayEffect("shot");
    audio.SetPaused(SoundHold::GamePaused, false);
    EXPECT_FALSE(audio.Paused());
    audio.PlayEffect("paint");

    // The list follows the overall state, not the single holds: four SetPaused calls give one
    // Pause and one Resume, and the shot is absent because it came while a hold was still on.
    const std::vector<AudioRequest> expected{{AudioRequestKind::Pause, ""},
                                             {AudioRequestKind::Resume, ""},
                                             {AudioRequestKind::Effect, "paint"}};
    EXPECT_EQ(audio.Requests(), expected);
}

TEST(SilentAudioSystemTest, WhilePausedEffectsAreDroppedAndTheTrackStillChanges)
{
    SilentAudioSystem audio;
    audio.PlayMusic("theme");
    audio.SetPaused(SoundHold::GamePaused, true);
    audio.SetPaused(SoundHold::GamePaused, true);
    EXPECT_TRUE(audio.Paused());
    audio.PlayEffect("shot");
    audio.PlayMusic("boss");
    audio.SetPaused(SoundHold::GamePaused, false);
    audio.SetPaused(SoundHold::GamePaused, false);
    EXPECT_FALSE(audio.Paused());
    audio.PlayEffect("paint");

    // The change to boss is recorded when asked for, between Pause and Resume, not put off until
    // the sound goes on.
    EXPECT_EQ(audio.MusicPlaying(), "boss");
    const std::vector<AudioRequest> expected{
        {AudioRequestKind::MusicStart, "theme"}, {AudioRequestKind::Pause, ""},
        {AudioRequestKind::MusicStart, "boss"},  {AudioRequestKind::Resume, ""},
        {AudioRequestKind::Effect, "paint"},
    };
    EXPECT_EQ(audio.Requests(), expected);
}

TEST(SilentAudioSystemTest, KeepsTheMostRecentRequestsOnly)
{
    SilentAudioSystem audio;
    constexpr int kPlayed = 1000;
    for (int i = 0; i < kPlayed; ++i)
        audio.PlayEffect(std::to_string(i));

    const std::vector<AudioRequest>& kept = audio.Requests();
    // The length is only bounded, between half the limit and the limit, which leaves room for
    // dropping old entries in batches.
    ASSERT_LE(kept.size(), SilentAudioSystem::kKeptRequests);
    ASSERT_GE(kept.size(), SilentAudioSystem::kKeptRequests / 2);
    // The names count up from 0, so the kept ones must be the tail of the run: with 300 kept,
    // entry 0 would be "700" and entry 299 "999".
    for (std::size_t i = 0; i < kept.size(); ++i)
        EXPECT_EQ(kept[i].name, std::to_string(kPlayed - kept.size() + i));
}

TEST(SilentAudioSystemTest, KeepsClipsByNameAndTheLastAddedWins)
{
    SilentAudioSystem audio;
    // Both clips hold the same samples, so the comparison below can tell them apart only by
    // pointer.
    AudioClipRef first = Beep();
    AudioClipRef second = Beep();
    audio.AddClip("paint", first);
    audio.AddClip("paint", second);
    EXPECT_TRUE(audio.HasClip("paint"));
    EXPECT_FALSE(audio.HasClip("fail"));
    EXPECT_EQ(audio.Clip("paint"), second);
    EXPECT_EQ(audio.Clip("fail"), nullptr);
}

TEST(SilentAudioSystemTest, VolumesAreClampedAndTheFirstBadOneLogged)
{
    SilentAudioSystem audio;
    EXPECT_EQ(audio.Volume(AudioBus::Music), 1.0f);
    Log::StartCapture();
    audio.SetVolume(AudioBus::Music, 0.25f);
    audio.SetVolume(AudioBus::Effects, 3.0f);
    EXPECT_EQ(audio.Volume(AudioBus::Music), 0.25f);
    EXPECT_EQ(audio.Volume(AudioBus::Effects), 1.0f);
    audio.SetVolume(AudioBus::Music, -1.0f);
    EXPECT_EQ(audio.Volume(AudioBus::Music), 0.0f);
    // NaN compares false with both bounds, so a plain clamp would let it through; it has to come
    // out as 0.
    audio.SetVolume(AudioBus::Effects, std::nanf(""));
    EXPECT_EQ(audio.Volume(AudioBus::Effects), 0.0f);
    // Three values were out of range, 3, -1 and NaN, but only the 3 left an entry; 0.25 is in
    // range and logs nothing.
    EXPECT_EQ(Log::Captured().size(), 1u);
    EXPECT_TRUE(Log::CapturedContains("volume 3 is outside 0 to 1"));
    Log::StopCapture();
}

}  // namespace
}  // namespace spinshot
