/*
 * Checks that the static Audio calls reach the AudioSystem registered as a service on the existing
 * World, by reading back what a SilentAudioSystem recorded. With no such service, or no World at
 * all, the same calls must do nothing and return normally.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/SilentAudioSystem.h"
#include "engine/core/World.h"
#include "engine/time/Clock.h"

#include <gtest/gtest.h>

namespace spinshot {
namespace {

TEST(AudioTest, PlaysThroughTheCurrentWorldsService)
{
    ManualClock clock;
    World world(clock);
    SilentAudioSystem audio;
    world.SetService<AudioSystem>(&audio);

    EXPECT_EQ(Audio::System(), &audio);
    Audio::PlayMusic("theme");
    Audio::PlayEffect("shot");
    Audio::StopMusic();

    const std::vector<AudioRequest> expected{
        {AudioRequestKind::MusicStart, "theme"},
        {AudioRequestKind::Effect, "shot"},
        {AudioRequestKind::MusicStop, ""},
    };
    EXPECT_EQ(audio.Requests(), expected);
}

TEST(AudioTest, DoesNothingWithoutAServiceOrAWorld)
{
    {
        ManualClock clock;
        World world(clock);
        EXPECT_EQ(Audio::System(), nullptr);
        Audio::PlayEffect("shot");
        Audio::PlayMusic("theme");
        Audio::StopMusic();
    }
    // Leaving the block destroyed the World, so the calls below run with none rather than with one
    // lacking the service.
    ASSERT_FALSE(World::Exists());
    EXPECT_EQ(Audio::System(), nullptr);
    Audio::PlayEffect("shot");
    Audio::PlayMusic("theme");
    Audio::StopMusic();
}

}  // namespace
}  // namespace spinshot
