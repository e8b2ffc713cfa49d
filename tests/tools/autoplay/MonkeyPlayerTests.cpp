// The careless bot in the real menu and game scenes, over the simulated ad network: in a few
// minutes of play it reaches every part of the screen a person's hands would (the consent, the
// rate stars, the menu toggle and its switches, the records, the shop, its carousel and its buy
// and select button, the coins video, the offer, restart, home and next level), double taps and
// holds, still completes levels, and never leaves or quits the game.
#include "tools/autoplay/MonkeyPlayer.h"

#include "engine/ads/MobileAds.h"
#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/audio/SilentAudioSystem.h"
#include "engine/core/Random.h"
#include "engine/device/RecordingDevice.h"
#include "engine/input/PointerInput.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/ui/AdOverlayScreen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PanelGroup.h"
#include "game/gameflow/SecondChance.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/MenuScene.h"
#include "game/settings/GameSettings.h"
#include "game/shooting/ShootingPlayer.h"
#include "game/shop/SnapScrolling.h"
#include "game/ui/PatternSwitch.h"
#include "game/ui/SoundSwitches.h"
#include "game/ui/UIController.h"
#include "tests/common/WorldFixture.h"
#include "tests/game/scenes/ShippedContent.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace spinshot {
namespace {

// Game seconds, at 60 frames a second: time enough for several trips home and restarts,
// which the bot allows itself at most every 20 s, and for the coins a skin costs.
constexpr int kFrameBudget = 60 * 600;
constexpr int kDoubleTapFrames = 9;  // 150 ms
constexpr int kHoldFrames = 60;
constexpr const char* kPrefix = "spinshot.";

AdSettings MonkeyAds()
{
    Result<AdSettings> settings = AdSettings::Load(test::ShippedContent(AdSettings::kFileName));
    EXPECT_TRUE(settings.Ok()) << settings.Error();
    return settings.Ok() ? settings.Value() : AdSettings{};
}

// What the screen went through, frame by frame, as a person would tell it afterwards.
struct Seen
{
    std::map<std::string, int> counts;
    void Count(const std::string& what) { ++counts[what]; }
    int operator[](const std::string& what) const
    {
        auto it = counts.find(what);
        return it != counts.end() ? it->second : 0;
    }
};

class MonkeyPlayerTest : public WorldFixture, public testing::WithParamInterface<std::uint64_t>
{
protected:
    MonkeyPlayerTest() { world.SetService<AudioSystem>(&audio); }
    ~MonkeyPlayerTest() override { world.SetService<AudioSystem>(nullptr); }

    void SetUp() override
    {
        Result<GameSettings> settings =
            GameSettings::Load(test::ShippedContent(GameSettings::kFileName));
        ASSERT_TRUE(settings.Ok()) << settings.Error();
        settings.Value().ads.network = MonkeyAds();
        Random::Seed(GetParam());
        GameScene::Register(world, settings.Value());
        MenuScene::Register(world, settings.Value());
        // Coins for the shop from the start.
        store.SetInt(std::string(kPrefix) + "Money", 5000);
        world.AddFrameHook(FramePhase::Render, [this] { Watch(); });
        world.LoadSceneNow(MenuScene::kSceneName);
        MobileAds::Initialize("app");
    }

    void Watch()
    {
        ++frame;
        if (world.SceneLoadCount() != sceneLoads) {
            sceneLoads = world.SceneLoadCount();
            bool game = world.ActiveSceneName() == GameScene::kSceneName;
            if (game && lastScene == GameScene::kSceneName && !levelDone)
                seen.Count("restart");
            if (!game && lastScene == GameScene::kSceneName)
                seen.Count("home");
            lastScene = world.ActiveSceneName();
            levelDone = false;
            offerWasOpen = false;
            lastLive = 0;
        }
        for (const PointerEvent& event : input.FrameEvents()) {
            if (event.action == PointerAction::Press)
                pressedAt = frame;
            else if (event.action == PointerAction::Release && frame - pressedAt >= kHoldFrames)
                seen.Count("hold");
        }
        if (const AdOverlayScreen* overlay = world.Service<AdOverlayScreen>();
            overlay != nullptr && overlay->Shown() && !adWasShown)
            seen.Count(overlay->Shown()->format == AdFormat::RewardedVideo ? "video" : "ad");
        adWasShown = world.Service<AdOverlayScreen>()->Shown().has_value();
        if (world.ActiveSceneName() != GameScene::kSceneName)
            return;
        const UIController& ui = UIController::Instance();
        if (ui.IsMenuOpen())
            seen.Count("menu open");
        if (const auto* switches = world.FindObjectOfType<SoundSwitches>()) {
            if (!switches->SoundOn())
                seen.Count("sound off");
            if (!switches->MusicOn())
                seen.Count("music off");
        }
        if (const auto* patterns = world.FindObjectOfType<PatternSwitch>();
            patterns && patterns->On())
            seen.Count("patterns on");
        if (ui.shopGroup->Alpha() >= 1.0f)
            seen.Count("shop shown");
        if (ui.recordsGroup->Alpha() >= 1.0f)
            seen.Count("records shown");
        if (const auto* carousel = world.FindObjectOfType<SnapScrolling>();
            carousel != nullptr && carousel->SelectedIndex() != 0)
            seen.Count("carousel moved");
        if (ui.IsLevelComplete() && !levelDone) {
            levelDone = true;
            seen.Count("level");
        }
        bool offerOpen = SecondChance::Instance().IsOffering();
        if (offerWasOpen && !offerOpen)
            seen.Count("offer answered");
        offerWasOpen = offerOpen;
        std::size_t live = ShootingPlayer::Instance().LiveProjectileCount();
        if (live > lastLive) {
            if (frame - lastShotFrame <= kDoubleTapFrames)
                seen.Count("double tap");
            lastShotFrame = frame;
        }
        lastLive = live;
    }

    bool SeenAll() const
    {
        for (const char* what : {"restart", "home", "hold", "video", "menu open", "sound off",
                                 "music off", "patterns on", "records shown", "shop shown",
                                 "carousel moved", "level", "offer answered", "double tap"})
            if (seen[what] == 0)
                return false;
        return store.HasKey(std::string(kPrefix) + "CurrentSkin") &&
               store.HasKey(std::string(kPrefix) + "IsView");
    }

    SilentAudioSystem audio;
    PointerInput input{world};
    EventSystem events{world, input};
    PhysicsSystem physics{world};
    RecordingDevice device{world};
    SimulatedAdNetwork network{MonkeyAds(), AdTiming::FrameClock, GetParam()};
    MobileAds ads{world, network};
    AdOverlayScreen overlay{world, input, network, MonkeyAds()};
    MonkeyPlayer monkey{world, input, AutoPlayerSettings{}, GetParam()};

    Seen seen;
    long long frame = 0;
    int sceneLoads = -1;
    std::string lastScene;
    bool levelDone = false;
    bool offerWasOpen = false;
    bool adWasShown = false;
    std::size_t lastLive = 0;
    long long lastShotFrame = -1000;
    long long pressedAt = 0;
};

TEST_P(MonkeyPlayerTest, ReachesEveryPartOfTheScreenAndNeverLeavesTheGame)
{
    int frames = 0;
    for (; frames < kFrameBudget && !SeenAll() && !device.QuitAsked(); ++frames) {
        Step();
        ASSERT_TRUE(device.OpenedUrls().empty())
            << "frame " << frames << ": opened " << device.OpenedUrls().front();
    }
    std::string summary;
    for (const auto& [what, count] : seen.counts)
        summary += what + " " + std::to_string(count) + "; ";
    EXPECT_FALSE(device.QuitAsked()) << "declined the consent";
    EXPECT_TRUE(SeenAll()) << "after " << frames << " frames: " << summary;
    EXPECT_EQ(store.GetInt(std::string(kPrefix) + "PrivacyPolicyOnStart", 0), 1);
}

// Seeded runs repeat exactly; each of these reaches everything within the budget.
INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyPlayerTest, testing::Values(4u, 9u));

}  // namespace
}  // namespace spinshot
