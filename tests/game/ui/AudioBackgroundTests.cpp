// AudioBackground across scene loads: the first music object stays for the run and starts the
// music once; the copy each later scene brings destroys itself, whichever scene it is.
#include "game/ui/AudioBackground.h"

#include "engine/audio/SilentAudioSystem.h"
#include "tests/common/WorldFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace spinshot {
namespace {

constexpr const char* kTheme = "theme";

class AudioBackgroundTest : public WorldFixture
{
protected:
    AudioBackgroundTest()
    {
        world.SetService<AudioSystem>(&audio);
        // Both scenes carry their own music object, as the menu and the game do.
        for (const char* scene : {"Menu", "Game"})
            world.RegisterScene(scene, [scene](World& w) {
                w.CreateObject(std::string(scene) + "Scenery");
                w.CreateObject("AudioBackground").AddComponent<AudioBackground>().music = kTheme;
            });
    }
    ~AudioBackgroundTest() override { world.SetService<AudioSystem>(nullptr); }

    void Load(const char* scene)
    {
        world.LoadScene(scene);
        Step(2);  // loaded at the first frame's end, started in the second
    }

    int MusicStarts() const
    {
        int starts = 0;
        for (const AudioRequest& request : audio.Requests())
            starts += request.kind == AudioRequestKind::MusicStart;
        return starts;
    }

    SilentAudioSystem audio;
};

TEST_F(AudioBackgroundTest, TheFirstCopyStaysAndLaterCopiesGo)
{
    world.LoadSceneNow("Menu");
    Step();
    AudioBackground* first = AudioBackground::Keeper();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(audio.MusicPlaying(), kTheme);

    for (const char* scene : {"Game", "Menu", "Menu"}) {
        SCOPED_TRACE(scene);
        Load(scene);
        EXPECT_EQ(world.ActiveSceneName(), scene);
        std::vector<AudioBackground*> alive = world.FindObjectsOfType<AudioBackground>();
        ASSERT_EQ(alive.size(), 1u);
        EXPECT_EQ(alive[0], first);
        EXPECT_EQ(AudioBackground::Keeper(), first);
    }
    EXPECT_EQ(MusicStarts(), 1);
    EXPECT_EQ(audio.MusicPlaying(), kTheme);
}

TEST_F(AudioBackgroundTest, NoKeeperBeforeOneStarts)
{
    world.RegisterScene("Silent", [](World& w) { w.CreateObject("Scenery"); });
    world.LoadSceneNow("Silent");
    Step();
    EXPECT_EQ(AudioBackground::Keeper(), nullptr);
    EXPECT_EQ(audio.MusicPlaying(), "");
    Load("Game");
    EXPECT_NE(AudioBackground::Keeper(), nullptr);
    EXPECT_EQ(MusicStarts(), 1);
}

}  // namespace
}  // namespace spinshot
