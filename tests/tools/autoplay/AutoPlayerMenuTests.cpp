// The bot starts where a player starts: in the real menu scene it accepts the consent on a
// first launch and presses play, through the pointer queue, a moment after each shows, and
// fires nothing before the game scene is up.
#include "tools/autoplay/AutoPlayer.h"

#include "engine/audio/SilentAudioSystem.h"
#include "engine/device/RecordingDevice.h"
#include "engine/input/PointerInput.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/ui/EventSystem.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/MenuScene.h"
#include "game/settings/GameSettings.h"
#include "tests/common/WorldFixture.h"
#include "tests/game/scenes/ShippedContent.h"

#include <gtest/gtest.h>

namespace spinshot {
namespace {

constexpr const char* kConsentKey = "spinshot.PrivacyPolicyOnStart";
// Half a second at each of the two screens, and a few frames for the presses and the load.
constexpr int kFrameBudget = 75;

class AutoPlayerMenuTest : public WorldFixture, public testing::WithParamInterface<bool>
{
protected:
    AutoPlayerMenuTest() { world.SetService<AudioSystem>(&audio); }
    ~AutoPlayerMenuTest() override { world.SetService<AudioSystem>(nullptr); }

    void Open()
    {
        Result<GameSettings> settings =
            GameSettings::Load(test::ShippedContent(GameSettings::kFileName));
        ASSERT_TRUE(settings.Ok()) << settings.Error();
        GameScene::Register(world, settings.Value());
        MenuScene::Register(world, settings.Value());
        world.LoadSceneNow(MenuScene::kSceneName);
    }

    SilentAudioSystem audio;
    PointerInput input{world};
    EventSystem events{world, input};
    PhysicsSystem physics{world};
    RecordingDevice device{world};
    AutoPlayer bot{world, input};
};

TEST_P(AutoPlayerMenuTest, PassesTheConsentAndTheMenuIntoTheGame)
{
    bool accepted = GetParam();
    if (accepted)
        store.SetInt(kConsentKey, 1);
    Open();
    int frames = 0;
    for (; frames < kFrameBudget && world.ActiveSceneName() == MenuScene::kSceneName; ++frames)
        Step();
    ASSERT_EQ(world.ActiveSceneName(), GameScene::kSceneName) << "after " << frames << " frames";
    EXPECT_EQ(store.GetInt(kConsentKey, 0), 1);
    EXPECT_EQ(bot.Taps(), 0) << "no shot before the game scene";
    // A player looks at each screen a moment before pressing.
    EXPECT_GE(frames, accepted ? 30 : 60);
    EXPECT_TRUE(device.OpenedUrls().empty()) << "nothing but accept and play was pressed";
}

INSTANTIATE_TEST_SUITE_P(ConsentStored, AutoPlayerMenuTest, testing::Bool());

}  // namespace
}  // namespace spinshot
