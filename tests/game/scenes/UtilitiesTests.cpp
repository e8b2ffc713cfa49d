// The utilities builder: the screenshot folder inside the run's data folder, the screen kept
// awake, the game's music playing, and the frame-rate display only when the run asks for it.
#include "game/scenes/Utilities.h"

#include "engine/audio/SilentAudioSystem.h"
#include "engine/device/RecordingDevice.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/ImmediateLabels.h"
#include "game/core/SoundNames.h"
#include "game/ui/FPSDisplay.h"
#include "game/ui/ScreenShot.h"
#include "tests/common/WorldFixture.h"

#include <gtest/gtest.h>

#include <optional>

namespace spinshot {
namespace {

struct BuildCase
{
    const char* name;
    std::optional<UtilitiesSettings> run;  // the start-up's service, if any
    std::filesystem::path screenshotFolder;
    bool fpsShown;
};

class UtilitiesBuild : public WorldFixture, public testing::WithParamInterface<BuildCase>
{
protected:
    UtilitiesBuild()
    {
        world.SetService<AudioSystem>(&audio);
        if (GetParam().run)
            world.SetService<UtilitiesSettings>(&*run);
        world.RegisterScene("Scene", [](World& w) { Utilities::Build(w); });
    }
    ~UtilitiesBuild() override { world.SetService<AudioSystem>(nullptr); }

    std::optional<UtilitiesSettings> run = GetParam().run;
    SilentAudioSystem audio;
    RecordingDevice device{world};
    PointerInput input{world, {1080.0f, 1920.0f}};
};

TEST_P(UtilitiesBuild, PutsTheUtilitiesInTheScene)
{
    world.LoadSceneNow("Scene");
    Step(3);
    const ScreenShot* shots = world.FindObjectOfType<ScreenShot>();
    ASSERT_NE(shots, nullptr);
    EXPECT_EQ(shots->folder, GetParam().screenshotFolder);
    EXPECT_FALSE(device.ScreenSaverEnabled());
    EXPECT_EQ(audio.MusicPlaying(), SoundNames::kMusic);
    EXPECT_EQ(world.FindObjectOfType<FPSDisplay>() != nullptr, GetParam().fpsShown);
    // The read-out is its text over four copies that draw its outline.
    EXPECT_EQ(ImmediateLabels::ThisFrame().size(), GetParam().fpsShown ? 5u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, UtilitiesBuild,
    testing::Values(BuildCase{"WithFps", UtilitiesSettings{"/data/spinshot", true},
                              "/data/spinshot/screenshots", true},
                    BuildCase{"WithoutFps", UtilitiesSettings{"/data/spinshot", false},
                              "/data/spinshot/screenshots", false},
                    // A run whose store lives in memory has nowhere to put screenshots.
                    BuildCase{"NoDataFolder", UtilitiesSettings{"", true}, "", true},
                    BuildCase{"NoRunSettings", std::nullopt, "", false}),
    [](const testing::TestParamInfo<BuildCase>& info) { return info.param.name; });

}  // namespace
}  // namespace spinshot
