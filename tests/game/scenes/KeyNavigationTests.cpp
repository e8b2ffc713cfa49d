// The keys and a game controller in the real scenes, fed through the real SDL event router:
// Enter, the keypad's Enter, the Up arrow and a pad's A fire as a finger does (held, once a
// second), never through a panel; the arrows and the d-pad move over the game screen's buttons
// and through the shop, the offer, the level-complete panel and the menu with its consent, and
// Backspace and B back out.
#include "game/scenes/KeyNavigation.h"

#include "engine/ui/Button.h"
#include "game/ads/AdsManager.h"
#include "game/gameflow/SecondChance.h"
#include "game/scenes/GameButtons.h"
#include "game/scenes/MenuScene.h"
#include "game/scenes/SecondChancePanel.h"
#include "game/scenes/ShopPanel.h"
#include "game/shop/SnapScrolling.h"
#include "game/ui/UIController.h"
#include "tests/game/scenes/RoutedScenes.h"

#include <functional>

namespace spinshot {
namespace {

struct FireKey
{
    const char* name;
    std::function<void(test::RoutedScenes&)> down;
    std::function<void(test::RoutedScenes&)> up;
};

void PrintTo(const FireKey& key, std::ostream* out)
{
    *out << key.name;
}

class KeyFiring : public test::RoutedScenes, public testing::WithParamInterface<FireKey>
{};

// As a finger: a press fires at once, a held one again every second, a release stops it.
TEST_P(KeyFiring, FiresLikeATapAndHeldLikeAHeldPress)
{
    ASSERT_NO_FATAL_FAILURE(LoadGame());
    AimAway();
    GetParam().down(*this);
    Step();
    EXPECT_EQ(Shots(), 1);
    StepFor(2.5);
    EXPECT_EQ(Shots(), 3) << "at 0 s, 1 s and 2 s";
    GetParam().up(*this);
    StepFor(1.5);
    EXPECT_EQ(Shots(), 3);
    GetParam().down(*this);
    Step();
    GetParam().up(*this);
    Step();
    EXPECT_EQ(Shots(), 4) << "a tap fires once";
    EXPECT_FALSE(focus.RingShown()) << "firing shows no ring";
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyFiring,
    testing::Values(FireKey{"Enter", [](test::RoutedScenes& t) { t.KeyDown(SDLK_RETURN); },
                            [](test::RoutedScenes& t) { t.KeyUp(SDLK_RETURN); }},
                    FireKey{"KeypadEnter", [](test::RoutedScenes& t) { t.KeyDown(SDLK_KP_ENTER); },
                            [](test::RoutedScenes& t) { t.KeyUp(SDLK_KP_ENTER); }},
                    FireKey{"Up", [](test::RoutedScenes& t) { t.KeyDown(SDLK_UP); },
                            [](test::RoutedScenes& t) { t.KeyUp(SDLK_UP); }},
                    FireKey{"PadA",
                            [](test::RoutedScenes& t) { t.PadDown(SDL_CONTROLLER_BUTTON_A); },
                            [](test::RoutedScenes& t) { t.PadUp(SDL_CONTROLLER_BUTTON_A); }}),
    [](const testing::TestParamInfo<FireKey>& info) { return std::string(info.param.name); });

class KeyNavigationTest : public test::RoutedScenes
{
public:
    // Presses `key` until the focus is on `name`, at most `tries` times.
    void MoveTo(SDL_Keycode key, const std::string& name, int tries = 6)
    {
        for (int i = 0; i < tries && Focused() != name; ++i)
            Stroke(key);
        ASSERT_EQ(Focused(), name);
    }
};

// Onto the game screen's buttons, into the shop and through its carousel, and back out to the
// play, where Enter fires again.
TEST_F(KeyNavigationTest, TheArrowsReachTheShopWhoseCarouselTheyBrowse)
{
    // Enough for the skin the keys buy; a button that cannot be pressed takes no focus.
    store.SetInt(std::string(GameScene::kSaveKeyPrefix) + "Money", 5000);
    ASSERT_NO_FATAL_FAILURE(LoadGame());
    Stroke(SDLK_RIGHT);
    EXPECT_TRUE(focus.RingShown());
    EXPECT_NE(Focused(), "none");
    ASSERT_NO_FATAL_FAILURE(MoveTo(SDLK_DOWN, GameButtons::kShopButtonName));
    Stroke(SDLK_RETURN);
    ASSERT_TRUE(UIController::Instance().IsShopOpen());
    EXPECT_EQ(Focused(), ShopPanel::kCarouselName) << "the shop starts on its carousel";

    SnapScrolling* carousel = world.FindObjectOfType<SnapScrolling>();
    ASSERT_NE(carousel, nullptr);
    ASSERT_EQ(carousel->SelectedIndex(), 0);
    Stroke(SDLK_RIGHT);
    Stroke(SDLK_RIGHT);
    StepFor(1.0);
    EXPECT_EQ(carousel->SelectedIndex(), 2);
    Stroke(SDLK_LEFT);
    StepFor(1.0);
    EXPECT_EQ(carousel->SelectedIndex(), 1);
    EXPECT_EQ(Focused(), ShopPanel::kCarouselName) << "the carousel keeps left and right";
    Stroke(SDLK_DOWN);
    EXPECT_EQ(Focused(), ShopPanel::kActionButtonName);
    Stroke(SDLK_RETURN);
    EXPECT_EQ(Shots(), 0) << "no shot through the shop";
    EXPECT_LT(store.GetInt(std::string(GameScene::kSaveKeyPrefix) + "Money", 0), 5000)
        << "Enter bought the skin";

    Stroke(SDLK_BACKSPACE);
    EXPECT_FALSE(UIController::Instance().IsShopOpen());
    StepFor(0.5);
    EXPECT_EQ(Focused(), "none") << "the keys are the play's again";
    Stroke(SDLK_RETURN);
    EXPECT_EQ(Shots(), 1);
}

// Past the last button of a column the keys go back to the play; so does Backspace.
TEST_F(KeyNavigationTest, LeavingTheButtonsGivesEnterBackToTheFire)
{
    ASSERT_NO_FATAL_FAILURE(LoadGame());
    Stroke(SDLK_RIGHT);
    ASSERT_NE(Focused(), "none");
    for (int i = 0; i < 8 && Focused() != "none"; ++i)
        Stroke(SDLK_DOWN);
    EXPECT_EQ(Focused(), "none");
    Stroke(SDLK_LEFT);
    ASSERT_NE(Focused(), "none");
    Stroke(SDLK_BACKSPACE);
    EXPECT_EQ(Focused(), "none");
    Stroke(SDLK_RETURN);
    EXPECT_EQ(Shots(), 1);
}

TEST_F(KeyNavigationTest, TheOfferStartsOnContinueAndTheLevelCompletePanelOnNextLevel)
{
    ASSERT_NO_FATAL_FAILURE(LoadGame());
    GameController::Instance().LoseRound();
    Stroke(SDLK_DOWN);
    EXPECT_EQ(Focused(), SecondChancePanel::kContinueButtonName);
    Stroke(SDLK_DOWN);
    EXPECT_EQ(Focused(), SecondChancePanel::kRestartButtonName);
    Stroke(SDLK_RETURN);
    EXPECT_EQ(Shots(), 0);
    Step(3);
    ASSERT_NO_FATAL_FAILURE(StepUntil([] { return ReadyToShoot(); }));

    int loads = world.SceneLoadCount();
    UIController::Instance().ShowLevelComplete(1);
    Step();
    Stroke(SDLK_RETURN);
    EXPECT_EQ(Shots(), 0) << "Enter pressed the panel's button, not the fire";
    Step();
    EXPECT_GT(world.SceneLoadCount(), loads) << "next level";
}

// A pad plays the whole game screen: A fires, the d-pad goes onto the buttons, B back to the
// play, Start pauses.
TEST_F(KeyNavigationTest, APadFiresMovesAndBacksOut)
{
    ASSERT_NO_FATAL_FAILURE(LoadGame());
    PadStroke(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(Shots(), 1);
    PadStroke(SDL_CONTROLLER_BUTTON_DPAD_UP);
    EXPECT_NE(Focused(), "none") << "the d-pad's up moves; only A fires";
    EXPECT_EQ(Shots(), 1);
    PadStroke(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(Focused(), "none");
    StepFor(1.0);
    PadStroke(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(Shots(), 2);
}

// A full-screen ad takes the keys whole: nothing of the game below is pressed, the ring goes to
// the ad's close button once it can close, and Enter or B closes the ad; never the advertiser.
TEST_F(KeyNavigationTest, TheKeysCloseAnInterstitialOnceItCanClose)
{
    ASSERT_NO_FATAL_FAILURE(LoadGame());
    AdsManager::ShowInterstitial();
    ASSERT_NO_FATAL_FAILURE(StepUntil([this] { return screen.Shown().has_value(); }));
    Stroke(SDLK_RETURN);
    Stroke(SDLK_DOWN);
    EXPECT_TRUE(screen.Shown()) << "the ad cannot close yet";
    EXPECT_FALSE(focus.RingShown());
    EXPECT_EQ(Shots(), 0);
    StepFor(QuickAds().interstitialCloseDelaySeconds + 0.5);
    ASSERT_TRUE(screen.Shown()->canClose);
    Step();
    std::optional<Rect> ring = focus.RingRect();
    ASSERT_TRUE(ring);
    const ScreenRect& close = screen.Shown()->closeButton;
    EXPECT_TRUE(ring->Contains(close.min + 0.5f * close.size)) << "the ring is on Close";
    Stroke(SDLK_RETURN);
    EXPECT_FALSE(screen.Shown());
    EXPECT_FALSE(ads.CoversScreen());
    EXPECT_TRUE(device.OpenedUrls().empty()) << "no visit to the advertiser";
    EXPECT_EQ(Shots(), 0);

    StepFor(1.0);  // the next one loads
    AdsManager::ShowInterstitial();
    ASSERT_NO_FATAL_FAILURE(StepUntil([this] { return screen.Shown().has_value(); }));
    StepFor(QuickAds().interstitialCloseDelaySeconds + 0.5);
    PadStroke(SDL_CONTROLLER_BUTTON_B);
    EXPECT_FALSE(screen.Shown()) << "B closes it too";
}

// On a first launch the consent comes first; Enter accepts it, and then plays.
TEST_F(KeyNavigationTest, TheMenuAndItsConsentByKeys)
{
    ASSERT_NO_FATAL_FAILURE(LoadMenu(true));
    Stroke(SDLK_DOWN);
    EXPECT_EQ(Focused(), MenuScene::kAcceptButtonName) << "never on decline";
    Stroke(SDLK_RETURN);
    EXPECT_EQ(store.GetInt(std::string(GameScene::kSaveKeyPrefix) + "PrivacyPolicyOnStart", 0), 1);
    EXPECT_FALSE(device.QuitAsked());
    Step(10);
    EXPECT_EQ(Focused(), MenuScene::kPlayButtonName);
    Stroke(SDLK_DOWN);
    EXPECT_NE(Focused(), MenuScene::kPlayButtonName) << "down to the row of small buttons";
    Stroke(SDLK_UP);
    EXPECT_EQ(Focused(), MenuScene::kPlayButtonName);
    Stroke(SDLK_RETURN);
    Step(2);
    EXPECT_EQ(world.ActiveSceneName(), GameScene::kSceneName);
}

}  // namespace
}  // namespace spinshot
