// SoundSwitches: the stored choices applied to the audio buses as the scene wakes, and each
// switch press flipping its bus, its mark and its stored key.
#include "game/ui/SoundSwitches.h"

#include "engine/audio/SilentAudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/SaveManager.h"
#include "tests/common/WorldFixture.h"

#include <gtest/gtest.h>

#include <optional>

namespace spinshot {
namespace {

// The constructor only registers the audio service and the scene; the objects, and the switches
// pointer, exist once a test loads that scene. This leaves a test room to store choices and set
// volumes first. Results are then read from places that must agree: the bus volume, the off mark's
// active state and the stored number, where 0 is off and 1 is on.
constexpr const char* kPrefix = "test.";

class SoundSwitchesTest : public WorldFixture
{
protected:
    SoundSwitchesTest()
    {
        world.SetService<AudioSystem>(&audio);
        world.RegisterScene("Switches", [this](World& w) {
            w.CreateObject("SaveManager").AddComponent<SaveManager>().keyPrefix = kPrefix;
            switches = &w.CreateObject("Menu").AddComponent<SoundSwitches>();
            switches->soundButton = Handle<Button>(w.CreateObject("Sound").AddComponent<Button>());
            switches->musicButton = Handle<Button>(w.CreateObject("Music").AddComponent<Button>());
            switches->soundOffMark = Handle<GameObject>(w.CreateObject("SoundOff"));
            switches->musicOffMark = Handle<GameObject>(w.CreateObject("MusicOff"));
        });
    }
    // The world holds a plain pointer to audio, a member destroyed before the base fixture, so it
    // is cleared here while both still exist.
    ~SoundSwitchesTest() override { world.SetService<AudioSystem>(nullptr); }

    void Load()
    {
        world.LoadSceneNow("Switches");
        Step();
    }
    // An empty value writes nothing, so the key stays absent, which is a different case from a
    // stored 0.
    void Stored(const char* key, std::optional<int> value)
    {
        if (value)
            store.SetInt(std::string(kPrefix) + key, *value);
    }

    SilentAudioSystem audio;
    SoundSwitches* switches = nullptr;
};

struct StoredCase
{
    const char* name;
    std::optional<int> sound;
    std::optional<int> music;
    bool soundOn;
    bool musicOn;
};

class SoundSwitchesStoredTest : public SoundSwitchesTest,
                                public testing::WithParamInterface<StoredCase>
{};

TEST_P(SoundSwitchesStoredTest, TheStoredChoicesAreAppliedAsTheSceneWakes)
{
    const StoredCase& c = GetParam();
    Stored(SoundSwitches::kSoundKey, c.sound);
    Stored(SoundSwitches::kMusicKey, c.music);
    // Set the other way, so that only applying the choices gets them right.
    audio.SetVolume(AudioBus::Effects, c.soundOn ? 0.0f : 1.0f);
    audio.SetVolume(AudioBus::Music, c.musicOn ? 0.0f : 1.0f);

    // No Step() follows, so the checks pass only if the choices are applied during the load
    // itself, before a frame runs.
    world.LoadSceneNow("Switches");

    EXPECT_EQ(audio.Volume(AudioBus::Effects), c.soundOn ? 1.0f : 0.0f);
    EXPECT_EQ(audio.Volume(AudioBus::Music), c.musicOn ? 1.0f : 0.0f);
    EXPECT_EQ(switches->soundOffMark->ActiveSelf(), !c.soundOn);
    EXPECT_EQ(switches->musicOffMark->ActiveSelf(), !c.musicOn);
}

// With SoundOff, Effects starts at 1 and Music at 0; the load must turn these into 0 and 1 and
// show only the sound mark.
INSTANTIATE_TEST_SUITE_P(Stored, SoundSwitchesStoredTest,
                         testing::Values(StoredCase{"NothingStored", {}, {}, true, true},
                                         StoredCase{"SoundOff", 0, 1, false, true},
                                         StoredCase{"MusicOff", 1, 0, true, false},
                                         StoredCase{"BothOff", 0, 0, false, false}),
                         [](const testing::TestParamInfo<StoredCase>& info) {
                             return info.param.name;
                         });

TEST_F(SoundSwitchesTest, EachPressFlipsItsOwnBusAndIsSaved)
{
    // Nothing is stored here, so both buses start on and the first press of each switch turns it
    // off.
    Load();
    std::string soundKey = std::string(kPrefix) + SoundSwitches::kSoundKey;
    std::string musicKey = std::string(kPrefix) + SoundSwitches::kMusicKey;

    switches->musicButton->onClick.Invoke();
    EXPECT_EQ(audio.Volume(AudioBus::Music), 0.0f);
    EXPECT_EQ(audio.Volume(AudioBus::Effects), 1.0f);
    // The fallback of -1 tells a missing key from a stored 0.
    EXPECT_EQ(store.GetInt(musicKey, -1), 0);
    // Still absent: neither the load nor the music press may write the sound key.
    EXPECT_FALSE(store.HasKey(soundKey));
    EXPECT_TRUE(switches->musicOffMark->ActiveSelf());

    switches->musicButton->onClick.Invoke();
    switches->soundButton->onClick.Invoke();
    EXPECT_EQ(audio.Volume(AudioBus::Music), 1.0f);
    EXPECT_EQ(audio.Volume(AudioBus::Effects), 0.0f);
    EXPECT_EQ(store.GetInt(musicKey, -1), 1);
    EXPECT_EQ(store.GetInt(soundKey, -1), 0);
    EXPECT_FALSE(switches->musicOffMark->ActiveSelf());
    EXPECT_TRUE(switches->soundOffMark->ActiveSelf());
}

}  // namespace
}  // namespace spinshot
