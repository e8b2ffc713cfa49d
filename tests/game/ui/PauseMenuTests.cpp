// The pause in the real scenes, fed through the real SDL event router: a lost focus, a
// minimised window, a trip to the background, Esc and a pad's Start each stop game time, the
// music and sounds and the play's input under the overlay, until a tap (not the one that brings
// the window back) or the key goes on; the offer's countdown holds; Quit ends the run.
#include "game/ui/PauseMenu.h"

#include "engine/audio/Audio.h"
#include "engine/ui/Button.h"
#include "game/gameflow/SecondChance.h"
#include "game/scenes/GameButtons.h"
#include "game/scenes/PausePanel.h"
#include "game/shooting/Tap.h"
#include "game/ui/UIController.h"
#include "tests/game/scenes/RoutedScenes.h"

#include <glm/gtc/quaternion.hpp>

#include <functional>

namespace spinshot {
namespace {

struct PauseWay
{
    const char* name;
    std::function<void(test::RoutedScenes&)> away;
    std::function<void(test::RoutedScenes&)> back;  // the player returns
    bool firstTapGoesOn;  // false where that tap is the one that brought the window back
};

void PrintTo(const PauseWay& way, std::ostream* out)
{
    *out << way.name;
}

class PauseMenuTest : public test::RoutedScenes
{
protected:
    // On the overlay, off its card and buttons.
    static constexpr glm::vec2 kOffTheCard{540.0f, 300.0f};

    static PauseMenu& Menu()
    {
        PauseMenu* menu = World::Current().FindObjectOfType<PauseMenu>();
        EXPECT_NE(menu, nullptr);
        return *menu;
    }
    static bool OverlayShown()
    {
        GameObject* overlay = Menu().overlay.Get();
        return overlay != nullptr && overlay->ActiveInHierarchy();
    }
    static glm::quat TowerTurn()
    {
        return GameController::Instance().Tower()->GetTransform().Rotation();
    }
    static glm::vec2 ShopButton() { return CentreOf(UIController::Instance().shopButton.Get()); }

    void ExpectPaused()
    {
        EXPECT_TRUE(PauseMenu::IsPaused());
        EXPECT_TRUE(OverlayShown());
        EXPECT_EQ(Time::TimeScale(), 0.0f);
        EXPECT_TRUE(audio.Paused());
    }
    void ExpectGoingOn()
    {
        EXPECT_FALSE(PauseMenu::IsPaused());
        EXPECT_FALSE(OverlayShown());
        EXPECT_EQ(Time::TimeScale(), 1.0f);
        EXPECT_FALSE(audio.Paused());
    }
};

class PauseWays : public PauseMenuTest, public testing::WithParamInterface<PauseWay>
{};

TEST_P(PauseWays, GameTimeMusicAndInputStopUntilATapGoesOn)
{
    ASSERT_NO_FATAL_FAILURE(LoadGame());
    ASSERT_EQ(audio.MusicPlaying(), SoundNames::kMusic);
    GetParam().away(*this);
    Step();
    ExpectPaused();
    double gameTime = Time::GameTime();
    glm::quat turn = TowerTurn();
    StepFor(2.0);
    EXPECT_EQ(Time::GameTime(), gameTime) << "game time stands still";
    EXPECT_EQ(TowerTurn(), turn) << "the tower stands still";

    GetParam().back(*this);
    Step();
    ExpectPaused();  // coming back is not going on
    // A tap on the shop button and the Enter key reach nothing under the overlay.
    Click(ShopButton());
    if (!GetParam().firstTapGoesOn) {
        ExpectPaused();
        StepFor(1.0);
        Click(ShopButton());
    }
    ExpectGoingOn();
    EXPECT_FALSE(UIController::Instance().IsShopOpen()) << "the tap was the overlay's";
    EXPECT_EQ(Shots(), 0);
    StepFor(0.5);
    EXPECT_GT(Time::GameTime(), gameTime);
    EXPECT_NE(TowerTurn(), turn);
    EXPECT_EQ(audio.MusicPlaying(), SoundNames::kMusic) << "the music carries on, not anew";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, PauseWays,
    testing::Values(
        PauseWay{"FocusLost",
                 [](test::RoutedScenes& t) { t.WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST); },
                 [](test::RoutedScenes& t) { t.WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED); }, false},
        PauseWay{"Minimised",
                 [](test::RoutedScenes& t) {
                     t.WindowEvent(SDL_WINDOWEVENT_MINIMIZED);
                     t.WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
                 },
                 [](test::RoutedScenes& t) {
                     t.WindowEvent(SDL_WINDOWEVENT_RESTORED);
                     t.WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
                 },
                 false},
        PauseWay{"Background",
                 [](test::RoutedScenes& t) {
                     t.AppEvent(SDL_APP_WILLENTERBACKGROUND);
                     t.AppEvent(SDL_APP_DIDENTERBACKGROUND);
                 },
                 [](test::RoutedScenes& t) { t.AppEvent(SDL_APP_DIDENTERFOREGROUND); }, false},
        PauseWay{"Escape", [](test::RoutedScenes& t) { t.Stroke(SDLK_ESCAPE); },
                 [](test::RoutedScenes&) {}, true},
        PauseWay{"PadStart",
                 [](test::RoutedScenes& t) { t.PadStroke(SDL_CONTROLLER_BUTTON_START); },
                 [](test::RoutedScenes&) {}, true}),
    [](const testing::TestParamInfo<PauseWay>& info) { return std::string(info.param.name); });

class PauseScreens : public PauseMenuTest, public testing::WithParamInterface<glm::vec2>
{};

// A finger coming back to fire where it always does meets the overlay, which goes on; the
// Quit button keeps away from there on a tall and on a wide screen.
TEST_P(PauseScreens, ATapWhereTheFingerFiresGoesOnAndNeverQuits)
{
    input.SetScreenSize(GetParam());
    ASSERT_NO_FATAL_FAILURE(LoadGame());
    Stroke(SDLK_ESCAPE);
    ExpectPaused();
    for (float height : {0.55f, 0.6f, 0.7f, 0.8f}) {
        Click(GetParam() * glm::vec2(0.5f, height));
        EXPECT_FALSE(device.QuitAsked()) << "a tap at " << height << " of the height";
        ExpectGoingOn();
        Stroke(SDLK_ESCAPE);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, PauseScreens,
                         testing::Values(glm::vec2(1080.0f, 1920.0f), glm::vec2(1920.0f, 1080.0f)),
                         [](const testing::TestParamInfo<glm::vec2>& info) {
                             return info.param.x < info.param.y ? "Portrait" : "Landscape";
                         });

// Esc while the finger holds the fire: the press ends at the pause, nothing leaves while paused,
// and the held finger does not fire again after it.
TEST_F(PauseMenuTest, AHeldPressEndsAtThePauseAndNoShotLeavesWhilePaused)
{
    ASSERT_NO_FATAL_FAILURE(LoadGame());
    AimAway();
    MouseDown(kTapPoint);
    Step();
    ASSERT_EQ(Shots(), 1);
    Stroke(SDLK_ESCAPE);
    ExpectPaused();
    StepFor(3.0);
    EXPECT_EQ(Shots(), 1);
    Tap* tap = world.FindObjectOfType<Tap>();
    ASSERT_NE(tap, nullptr);
    EXPECT_FALSE(tap->IsHeld());
    Stroke(SDLK_ESCAPE);
    ExpectGoingOn();
    StepFor(1.5);
    EXPECT_EQ(Shots(), 1) << "the press ended with the pause";
    MouseUp(kTapPoint);
    Step();
    Stroke(SDLK_RETURN);
    EXPECT_EQ(Shots(), 2) << "the next press fires";
}

TEST_F(PauseMenuTest, TheKeysReachResumeAndQuitAndQuitEndsTheRun)
{
    ASSERT_NO_FATAL_FAILURE(LoadGame());
    Stroke(SDLK_ESCAPE);
    ExpectPaused();
    // The keys start on Resume, and back (Backspace, a pad's B) goes on.
    Stroke(SDLK_DOWN);
    EXPECT_EQ(Focused(), PausePanel::kResumeButtonName);
    Stroke(SDLK_BACKSPACE);
    ExpectGoingOn();
    PadStroke(SDL_CONTROLLER_BUTTON_START);
    ExpectPaused();
    PadStroke(SDL_CONTROLLER_BUTTON_B);
    ExpectGoingOn();

    Stroke(SDLK_ESCAPE);
    Stroke(SDLK_DOWN);
    Stroke(SDLK_DOWN);
    EXPECT_EQ(Focused(), PausePanel::kQuitButtonName);
    EXPECT_FALSE(device.QuitAsked());
    Stroke(SDLK_RETURN);
    EXPECT_TRUE(device.QuitAsked());
}

// The offer's countdown runs in real time, but not while the player is away.
TEST_F(PauseMenuTest, TheOffersCountdownHoldsWhilePaused)
{
    ASSERT_NO_FATAL_FAILURE(LoadGame());
    GameController::Instance().LoseRound();
    Step();
    SecondChance& offer = SecondChance::Instance();
    ASSERT_TRUE(offer.IsOffering());
    ASSERT_TRUE(offer.continueButton->GetGameObject().ActiveInHierarchy()) << "a video is ready";
    int loads = world.SceneLoadCount();
    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    StepFor(5.0);
    EXPECT_TRUE(offer.IsOffering());
    EXPECT_EQ(world.SceneLoadCount(), loads);
    WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    StepFor(1.0);
    Click(kOffTheCard);
    ExpectGoingOn();
    StepFor(3.0);
    EXPECT_GT(world.SceneLoadCount(), loads) << "the countdown ran out once going on";
}

// No interstitial comes up over a player who is away; the schedule goes on once back.
TEST_F(PauseMenuTest, NoInterstitialComesUpWhilePaused)
{
    constexpr float kInterval = 4.0f;
    ASSERT_NO_FATAL_FAILURE(LoadGame(
        [](GameSettings& settings) { settings.ads.interstitialIntervalSeconds = kInterval; }));
    ASSERT_LT(Time::RealtimeSinceStartup(), kInterval) << "no request came before the pause";
    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    StepFor(kInterval + 1.0);
    EXPECT_FALSE(screen.Shown()) << "a request while paused is lost";
    WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    StepFor(1.0);
    Click(kOffTheCard);
    ExpectGoingOn();
    StepFor(kInterval + 0.5);
    EXPECT_TRUE(screen.Shown()) << "the next request once going on shows one";
}

TEST_F(PauseMenuTest, TheMenuPausesTooAndItsMusicHolds)
{
    ASSERT_NO_FATAL_FAILURE(LoadMenu());
    Stroke(SDLK_ESCAPE);
    ExpectPaused();
    EXPECT_EQ(audio.Requests().back(), (AudioRequest{AudioRequestKind::Pause, ""}));
    Stroke(SDLK_ESCAPE);
    ExpectGoingOn();
    EXPECT_EQ(audio.Requests().back(), (AudioRequest{AudioRequestKind::Resume, ""}));
    EXPECT_FALSE(device.QuitAsked()) << "Esc no longer quits";
}

// While paused the shot's sound and every other effect is dropped, not saved for later.
TEST_F(PauseMenuTest, EffectsAskedForWhilePausedAreDropped)
{
    ASSERT_NO_FATAL_FAILURE(LoadGame());
    Stroke(SDLK_ESCAPE);
    Audio::PlayEffect(SoundNames::kShot);
    Stroke(SDLK_ESCAPE);
    Step();
    EXPECT_EQ(Shots(), 0);
}

}  // namespace
}  // namespace spinshot
