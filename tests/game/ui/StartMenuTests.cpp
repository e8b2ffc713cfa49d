// StartMenu: the stored "GameScreen" flag sends the menu straight on to the game scene and is
// cleared in the store itself, the interstitial asked for on play when so set, what each button
// opens, the popup shown (activated before its "Show") and closed by its trigger only, and a
// popup without its "OK" child.
#include "game/ui/StartMenu.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/device/RecordingDevice.h"
#include "engine/ui/Button.h"
#include "game/core/SaveManager.h"
#include "tests/common/WorldFixture.h"
#include "tests/game/ads/AdsSceneFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace spinshot {
namespace {

constexpr const char* kPrefix = "test.";
constexpr const char* kStoredKey = "test.GameScreen";
constexpr const char* kMenuScene = "Menu";
constexpr const char* kGameScene = "Level";
constexpr const char* kLinkUrl = "https://example.test/link";
constexpr const char* kPopupUrl = "https://example.test/popup";

// Notes whether "Show" was already set when its object became active.
class ActivationProbe final : public Component
{
public:
    Handle<Animator> animator;
    std::vector<bool> showSetAtActivation;

    void OnEnable() override
    {
        if (animator)
            showSetAtActivation.push_back(animator->IsTriggerSet(StartMenu::kShowTrigger));
    }
};

// The menu's objects, and the buttons a scene gives StartMenu.
struct MenuObjects
{
    StartMenu* menu = nullptr;
    Button* play = nullptr;
    Button* link = nullptr;
    Button* popupButton = nullptr;
    Animator* popup = nullptr;
    Button* ok = nullptr;
    Button* close = nullptr;
    ActivationProbe* probe = nullptr;
};

Button& AddButton(const char* name, Transform* parent = nullptr)
{
    return GameObject::Create(name, parent).AddComponent<Button>();
}

// Builds the menu in the scene being built; `withOk` false leaves the popup without "OK".
MenuObjects BuildMenu(World& world, bool savingDisabled, bool interstitial, bool withOk = true)
{
    SaveManager& save = world.CreateObject("SaveManager").AddComponent<SaveManager>();
    save.keyPrefix = kPrefix;
    save.savingDisabled = savingDisabled;
    MenuObjects made;
    made.play = &AddButton("Play");
    made.link = &AddButton("Link");
    made.popupButton = &AddButton("PopupButton");
    GameObject& popup = world.CreateObject("Popup");
    made.popup = &popup.AddComponent<Animator>();
    made.popup->AddTrigger(StartMenu::kShowTrigger);
    made.popup->AddTrigger(StartMenu::kHideTrigger);
    // States, so that triggers wait until taken instead of being consumed every frame.
    made.popup->AddState("Hidden", nullptr);
    made.popup->AddState("Shown", nullptr);
    made.popup->AddTransition({"Hidden", "Shown", {{StartMenu::kShowTrigger}}});
    made.popup->AddTransition({"Shown", "Hidden", {{StartMenu::kHideTrigger}}});
    made.probe = &popup.AddComponent<ActivationProbe>();
    made.probe->animator = Handle<Animator>(made.popup);
    if (withOk)
        made.ok = &AddButton(StartMenu::kOkName, &popup.GetTransform());
    made.close = &AddButton(StartMenu::kCloseName, &popup.GetTransform());
    popup.SetActive(false);

    made.menu = &world.CreateObject("StartMenu").AddComponent<StartMenu>();
    made.menu->playButton = Handle<Button>(made.play);
    made.menu->gameSceneName = kGameScene;
    made.menu->showInterstitialOnPlay = interstitial;
    made.menu->linkButton = Handle<Button>(made.link);
    made.menu->linkUrl = kLinkUrl;
    made.menu->popupButton = Handle<Button>(made.popupButton);
    made.menu->popupPanel = Handle<Animator>(made.popup);
    made.menu->popupLinkUrl = kPopupUrl;
    return made;
}

class StartMenuTest : public WorldFixture
{
protected:
    StartMenuTest()
    {
        world.RegisterScene(
            kMenuScene, [this](World& w) { made = BuildMenu(w, savingDisabled, false, withOk); });
        world.RegisterScene(kGameScene, [](World& w) { w.CreateObject("Game"); });
    }
    ~StartMenuTest() override { Log::StopCapture(); }

    // Loads the menu and runs its first frame, where StartMenu starts.
    void OpenMenu()
    {
        world.LoadSceneNow(kMenuScene);
        Step();
    }

    RecordingDevice device{world};
    MenuObjects made;
    bool savingDisabled = false;
    bool withOk = true;
};

struct GameScreenCase
{
    const char* name;
    std::optional<int> stored;  // absent when empty
    bool savingDisabled;
    bool entersGame;
};

class StartMenuGameScreen : public StartMenuTest, public testing::WithParamInterface<GameScreenCase>
{};

TEST_P(StartMenuGameScreen, AStoredFlagGoesStraightOnAndIsClearedInTheStore)
{
    const GameScreenCase& c = GetParam();
    if (c.stored)
        store.SetInt(kStoredKey, *c.stored);
    savingDisabled = c.savingDisabled;
    OpenMenu();
    EXPECT_EQ(world.ActiveSceneName(), c.entersGame ? kGameScene : kMenuScene);
    ASSERT_EQ(store.HasKey(kStoredKey), c.stored.has_value());
    if (c.stored) {
        EXPECT_EQ(store.GetInt(kStoredKey, -1), c.entersGame ? 0 : *c.stored);
    }
    EXPECT_FALSE(store.HasKey("GameScreen")) << "the flag lives under the prefix only";

    // The next time the menu opens, it waits for the player.
    OpenMenu();
    Step(5);
    EXPECT_EQ(world.ActiveSceneName(), kMenuScene);
}

INSTANTIATE_TEST_SUITE_P(Flags, StartMenuGameScreen,
                         testing::Values(GameScreenCase{"Absent", std::nullopt, false, false},
                                         GameScreenCase{"Zero", 0, false, false},
                                         GameScreenCase{"One", 1, false, true},
                                         GameScreenCase{"AnyOtherNumber", -3, false, true},
                                         GameScreenCase{"OneWhileSavingIsOff", 1, true, true}),
                         [](const testing::TestParamInfo<GameScreenCase>& info) {
                             return info.param.name;
                         });

TEST_F(StartMenuTest, PlayLoadsTheGameSceneAtTheEndOfTheFrame)
{
    OpenMenu();
    made.play->onClick.Invoke();
    EXPECT_EQ(world.ActiveSceneName(), kMenuScene);
    Step();
    EXPECT_EQ(world.ActiveSceneName(), kGameScene);
    EXPECT_TRUE(device.OpenedUrls().empty());
}

struct ButtonCase
{
    const char* name;
    Button* MenuObjects::*button;
    std::vector<std::string> opened;
};

class StartMenuButtons : public StartMenuTest, public testing::WithParamInterface<ButtonCase>
{};

TEST_P(StartMenuButtons, EachOpensItsOwnAddressOnly)
{
    OpenMenu();
    made.popup->GetGameObject().SetActive(true);
    (made.*GetParam().button)->onClick.Invoke();
    EXPECT_EQ(device.OpenedUrls(), GetParam().opened);
}

INSTANTIATE_TEST_SUITE_P(Buttons, StartMenuButtons,
                         testing::Values(ButtonCase{"Link", &MenuObjects::link, {kLinkUrl}},
                                         ButtonCase{"Ok", &MenuObjects::ok, {kPopupUrl}},
                                         ButtonCase{"Close", &MenuObjects::close, {}},
                                         ButtonCase{"PopupButton", &MenuObjects::popupButton, {}}),
                         [](const testing::TestParamInfo<ButtonCase>& info) {
                             return info.param.name;
                         });

TEST_F(StartMenuTest, ShowPopupActivatesThePopupBeforeItsShowTrigger)
{
    OpenMenu();
    ASSERT_FALSE(made.popup->GetGameObject().ActiveSelf());
    made.popupButton->onClick.Invoke();
    EXPECT_TRUE(made.popup->GetGameObject().ActiveSelf());
    EXPECT_EQ(made.probe->showSetAtActivation, std::vector<bool>{false})
        << "the popup must be active when \"Show\" is set, so that its show animation plays";
    Step();
    EXPECT_EQ(made.popup->TriggerFiredCount(StartMenu::kShowTrigger), 1);
    EXPECT_EQ(made.popup->CurrentState(), "Shown");
}

TEST_F(StartMenuTest, OkLeavesThePopupUpAndOnlyCloseSetsHide)
{
    OpenMenu();
    made.popupButton->onClick.Invoke();
    Step();
    made.ok->onClick.Invoke();
    made.ok->onClick.Invoke();
    Step();
    EXPECT_EQ(device.OpenedUrls(), (std::vector<std::string>{kPopupUrl, kPopupUrl}));
    EXPECT_EQ(made.popup->CurrentState(), "Shown");
    EXPECT_EQ(made.popup->TriggerFiredCount(StartMenu::kHideTrigger), 0);

    made.close->onClick.Invoke();
    EXPECT_TRUE(made.popup->IsTriggerSet(StartMenu::kHideTrigger));
    Step();
    EXPECT_EQ(made.popup->TriggerFiredCount(StartMenu::kHideTrigger), 1);
    // Taking the popup away is the hide animation's work, not StartMenu's.
    EXPECT_TRUE(made.popup->GetGameObject().ActiveSelf());
}

TEST_F(StartMenuTest, APopupWithoutItsOkChildIsReportedAndTheRestStillWorks)
{
    Log::StartCapture();
    withOk = false;
    OpenMenu();
    EXPECT_TRUE(Log::CapturedContains("'OK'"));
    made.close->onClick.Invoke();
    EXPECT_TRUE(made.popup->IsTriggerSet(StartMenu::kHideTrigger));
    made.play->onClick.Invoke();
    Step();
    EXPECT_EQ(world.ActiveSceneName(), kGameScene);
}

// Play with the real ads objects: the interstitial is asked for only when so set, and the game
// scene loads in the same step, whether or not an ad shows.
class StartMenuInterstitial : public test::AdsSceneFixture, public testing::WithParamInterface<bool>
{};

TEST_P(StartMenuInterstitial, PlayAsksForTheInterstitialOnlyWhenSoSet)
{
    bool interstitial = GetParam();
    world.RegisterScene(kMenuScene,
                        [interstitial](World& w) { BuildMenu(w, false, interstitial); });
    world.RegisterScene(kGameScene, [](World& w) { w.CreateObject("Game"); });
    // The ads scene places the wrapper, which stays for the run and loads an interstitial in
    // the same time either way.
    Load();
    StepSeconds(2.0);
    ASSERT_FALSE(network->Overlay());

    store.SetInt(kStoredKey, 1);
    world.LoadSceneNow(kMenuScene);
    Step(1, kStepSeconds);
    EXPECT_EQ(world.ActiveSceneName(), kGameScene);
    std::optional<AdOverlay> shown = network->Overlay();
    EXPECT_EQ(shown.has_value(), interstitial);
    if (shown) {
        EXPECT_EQ(shown->format, AdFormat::Interstitial);
    }
}

INSTANTIATE_TEST_SUITE_P(Setting, StartMenuInterstitial, testing::Bool());

}  // namespace
}  // namespace spinshot
