// The real menu scene, pressed through the pointer queue as a finger presses it: the consent
// over everything on a first launch and gone once accepted, play into the game scene, where
// everything sits on three screens, the popup shown and hidden by its animation, the rate
// prompt opened once with its button and disc gone, what each link opens, and the game
// screen's menu holding the way home.
#include "game/scenes/MenuScene.h"

#include "engine/ads/AdSize.h"
#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/audio/SilentAudioSystem.h"
#include "engine/device/RecordingDevice.h"
#include "engine/input/PointerInput.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/scenes/GameButtons.h"
#include "game/scenes/GameScene.h"
#include "game/settings/GameSettings.h"
#include "game/ui/PressSquash.h"
#include "game/ui/PrivacyPolicyOnStart.h"
#include "game/ui/Rate.h"
#include "tests/common/WorldFixture.h"
#include "tests/game/scenes/ShippedContent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

namespace spinshot {
namespace {

using M = MenuScene;

constexpr const char* kConsentKey = "spinshot.PrivacyPolicyOnStart";

class MenuSceneTest : public WorldFixture
{
protected:
    MenuSceneTest() { world.SetService<AudioSystem>(&audio); }
    ~MenuSceneTest() override { world.SetService<AudioSystem>(nullptr); }

    void Open(glm::vec2 screen = {1080, 1920}, bool consented = false)
    {
        input.SetScreenSize(screen);
        if (consented)
            store.SetInt(kConsentKey, 1);
        Result<GameSettings> loaded =
            GameSettings::Load(test::ShippedContent(GameSettings::kFileName));
        ASSERT_TRUE(loaded.Ok()) << loaded.Error();
        settings = loaded.Value();
        GameScene::Register(world, settings);
        MenuScene::Register(world, settings);
        world.LoadSceneNow(MenuScene::kSceneName);
        Step();
    }

    // The object at the path of names below the canvas.
    GameObject* Find(std::initializer_list<const char*> path) const
    {
        Canvas* canvas = world.FindObjectOfType<Canvas>();
        Transform* at = canvas != nullptr ? &canvas->GetTransform() : nullptr;
        for (const char* name : path) {
            at = at != nullptr ? at->Find(name) : nullptr;
            EXPECT_NE(at, nullptr) << name;
        }
        return at != nullptr ? &at->GetGameObject() : nullptr;
    }
    GameObject& RowButton(const char* name) const { return *Find({M::kButtonRowName, name}); }
    static Rect ScreenRectOf(const GameObject& object)
    {
        return object.GetComponent<RectTransform>()->ScreenRect();
    }

    // A tap at the object's centre: down in one frame, up in the next.
    void Tap(const GameObject& object)
    {
        glm::vec2 point = ScreenRectOf(object).Center();
        input.Press(0, point);
        Step();
        input.Release(0, point);
        Step();
    }

    SilentAudioSystem audio;
    PointerInput input{world};
    EventSystem events{world, input};
    PhysicsSystem physics{world};
    RecordingDevice device{world};
    GameSettings settings;
};

bool Overlap(const Rect& a, const Rect& b)
{
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

bool Inside(const Rect& inner, glm::vec2 screen)
{
    return inner.min.x >= 0.0f && inner.min.y >= 0.0f && inner.max.x <= screen.x &&
           inner.max.y <= screen.y;
}

TEST_F(MenuSceneTest, OnAFirstLaunchTheConsentComesFirstThenPlayEntersTheGame)
{
    Open();
    GameObject& consent = *Find({M::kConsentName});
    ASSERT_TRUE(consent.ActiveSelf());
    GameObject& play = *Find({M::kPlayButtonName});
    Tap(play);
    EXPECT_EQ(world.ActiveSceneName(), MenuScene::kSceneName) << "the consent covers the menu";

    Tap(*Find({M::kConsentName, M::kAcceptButtonName}));
    EXPECT_FALSE(consent.ActiveSelf());
    EXPECT_EQ(store.GetInt(kConsentKey, 0), 1);

    Tap(play);
    EXPECT_EQ(world.ActiveSceneName(), GameScene::kSceneName);
}

TEST_F(MenuSceneTest, DeclineQuitsAndStoresNothing)
{
    Open();
    Tap(*Find({M::kConsentName, M::kDeclineButtonName}));
    EXPECT_TRUE(device.QuitAsked());
    EXPECT_FALSE(store.HasKey(kConsentKey));
}

TEST_F(MenuSceneTest, AnAcceptedConsentIsNeverShownAndThePlayButtonTakesTheFirstPress)
{
    Open({1080, 1920}, true);
    EXPECT_EQ(world.FindObjectOfType<PrivacyPolicyOnStart>(), nullptr);
    Tap(*Find({M::kPlayButtonName}));
    EXPECT_EQ(world.ActiveSceneName(), GameScene::kSceneName);
}

class MenuSceneScreenTest : public MenuSceneTest, public testing::WithParamInterface<glm::vec2>
{};

TEST_P(MenuSceneScreenTest, EverythingSitsOnScreenWithoutOverlaps)
{
    glm::vec2 screen = GetParam();
    Open(screen);
    std::vector<Rect> taken{ScreenRectOf(*Find({"Title", "Text"})),
                            ScreenRectOf(*Find({"Title", "Subtitle"})),
                            ScreenRectOf(*Find({M::kPlayButtonName}))};
    for (const char* name : {M::kRateButtonName, M::kLinkButtonName, M::kPopupButtonName,
                             M::kFirstPageButtonName, M::kSecondPageButtonName})
        taken.push_back(ScreenRectOf(RowButton(name)));
    for (std::size_t i = 0; i < taken.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Inside(taken[i], screen));
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_FALSE(Overlap(taken[i], taken[j])) << "with " << j;
    }
    // Clear of the banner's strip along the bottom edge.
    float banner = static_cast<float>(AdSize::SmartBanner().height) *
                   std::min(screen.x / SimulatedAdNetwork::kUnitsAcross,
                            screen.y / SimulatedAdNetwork::kUnitsDown);
    EXPECT_LT(ScreenRectOf(RowButton(M::kRateButtonName)).max.y, screen.y - banner);

    // The cards and their buttons fit too.
    for (std::initializer_list<const char*> path :
         {std::initializer_list<const char*>{M::kConsentName, "Card"},
          {M::kConsentName, M::kPolicyButtonName},
          {M::kConsentName, M::kAcceptButtonName},
          {M::kConsentName, M::kDeclineButtonName},
          {M::kPopupName, "Card"},
          {M::kRatePromptName, "Backdrop", "Card"}})
        EXPECT_TRUE(Inside(ScreenRectOf(*Find(path)), screen)) << *(path.end() - 1);
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuSceneScreenTest,
                         testing::Values(glm::vec2(1080, 1920), glm::vec2(1536, 2048),
                                         glm::vec2(1920, 1080)));

TEST_F(MenuSceneTest, ThePopupShowsWithItsAnimationAndHidesItselfAfterClose)
{
    Open({1080, 1920}, true);
    GameObject& popup = *Find({M::kPopupName});
    PanelGroup& group = *popup.GetComponent<PanelGroup>();
    ASSERT_FALSE(popup.ActiveSelf());
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Tap(RowButton(M::kPopupButtonName));
        Step(30);
        ASSERT_TRUE(popup.ActiveSelf());
        EXPECT_EQ(group.Alpha(), 1.0f);

        Tap(*Find({M::kPopupName, "OK"}));
        Step(30);
        EXPECT_TRUE(popup.ActiveSelf()) << "OK leaves the popup up";

        GameObject& close = *Find({M::kPopupName, "Close"});
        Tap(close);
        // A second press while it hides must not wait and hide its next showing.
        Tap(close);
        Step(30);
        EXPECT_FALSE(popup.ActiveSelf()) << "the hide animation switches it off";
    }
    EXPECT_EQ(device.OpenedUrls(),
              (std::vector<std::string>{settings.menu.popupLinkUrl, settings.menu.popupLinkUrl}));
    EXPECT_EQ(world.ActiveSceneName(), MenuScene::kSceneName);
}

TEST_F(MenuSceneTest, TheRateButtonOpensThePromptOnceAndAHighRatingTheStorePage)
{
    Open({1080, 1920}, true);
    GameObject& rateButton = RowButton(M::kRateButtonName);
    GameObject& prompt = *Find({M::kRatePromptName});
    ASSERT_FALSE(prompt.ActiveSelf());
    GameObject& submit = *Find({M::kRatePromptName, "Submit"});
    EXPECT_FALSE(submit.GetComponent<Button>()->IsInteractable()) << "until a star is chosen";

    Tap(rateButton);
    ASSERT_TRUE(prompt.ActiveSelf());
    EXPECT_TRUE(Rate::WasShown());
    EXPECT_FALSE(rateButton.ActiveSelf()) << "the prompt shows once, so its button goes";
    Tap(*Find({M::kRatePromptName, "Stars", "Star4"}));
    Tap(submit);
    EXPECT_FALSE(prompt.ActiveSelf());
    EXPECT_EQ(device.OpenedUrls(), std::vector<std::string>{settings.menu.storeUrl});

    world.LoadScene(MenuScene::kSceneName);
    Step(2);
    EXPECT_FALSE(RowButton(M::kRateButtonName).ActiveSelf());
}

// The rate button goes with the disc under it, and the row closes up: what is left stays
// centred with even gaps, each button over its own disc.
TEST_F(MenuSceneTest, TheRateButtonLeavesNeitherItsShadowNorAGap)
{
    Open({1080, 1920}, true);
    Tap(RowButton(M::kRateButtonName));
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "as it is pressed" : "on the next visit");
        EXPECT_FALSE(RowButton("RateButtonShadow").ActiveSelf());
        std::vector<Rect> shown;
        for (const char* name : {M::kLinkButtonName, M::kPopupButtonName, M::kFirstPageButtonName,
                                 M::kSecondPageButtonName}) {
            Rect button = ScreenRectOf(RowButton(name));
            Rect disc = ScreenRectOf(RowButton((std::string(name) + "Shadow").c_str()));
            EXPECT_FLOAT_EQ(disc.Center().x, button.Center().x) << name;
            EXPECT_GT(disc.Center().y, button.Center().y) << name;
            shown.push_back(button);
        }
        EXPECT_NEAR(0.5f * (shown.front().min.x + shown.back().max.x), 540.0f, 0.01f);
        for (std::size_t k = 1; k < shown.size(); ++k)
            EXPECT_NEAR(shown[k].min.x - shown[k - 1].max.x, shown[1].min.x - shown[0].max.x,
                        0.01f);
        Tap(*Find({M::kRatePromptName, M::kCloseButtonName}));
        world.LoadScene(MenuScene::kSceneName);
        Step(2);
    }
}

class MenuScenePressLook : public MenuSceneTest, public testing::WithParamInterface<const char*>
{};

// The menu's round buttons under a real press: squashed and darkened while held, then back at
// their size with the icon in its own colour, not the button's near-white highlight. (The rate
// button goes away as it is pressed: its look is the game screen's, checked there.)
TEST_P(MenuScenePressLook, TheIconKeepsItsColourAndTheButtonSpringsBack)
{
    Open({1080, 1920}, true);
    bool inRow = std::string(GetParam()) != M::kPlayButtonName;
    GameObject& object = inRow ? RowButton(GetParam()) : *Find({GetParam()});
    // The look of the press, not what it does: play would leave the scene.
    object.GetComponent<Button>()->onClick.RemoveAllListeners();
    const Graphic& icon =
        *object.GetTransform().Find("Icon")->GetGameObject().GetComponent<Graphic>();
    const Color own = icon.color;
    const Color before = icon.DrawColor(1.0f);
    glm::vec2 point = ScreenRectOf(object).Center();
    input.Press(0, point);
    Step(6);
    EXPECT_LT(object.GetComponent<PressSquash>()->Squash(), 0.95f);
    EXPECT_LT(icon.tint.r, 1.0f);
    input.Release(0, point);
    Step(90);
    EXPECT_NEAR(object.GetComponent<PressSquash>()->Squash(), 1.0f, 1e-3f);
    // The play button breathes on its own, so only the row's keep a scale of 1.
    if (inRow) {
        EXPECT_NEAR(object.GetTransform().LocalScale().x, 1.0f, 1e-3f);
    }
    EXPECT_EQ(icon.color, own);
    Color shown = icon.DrawColor(1.0f);
    for (int channel = 0; channel < 3; ++channel) {
        EXPECT_LE(shown[channel], before[channel] + 1e-6f) << "channel " << channel;
        EXPECT_GE(shown[channel], 0.9f * before[channel]) << "channel " << channel;
    }
}

INSTANTIATE_TEST_SUITE_P(Buttons, MenuScenePressLook,
                         testing::Values(M::kPlayButtonName, M::kLinkButtonName,
                                         M::kPopupButtonName, M::kFirstPageButtonName,
                                         M::kSecondPageButtonName),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

TEST_F(MenuSceneTest, TheRatePromptsCrossClosesItWithoutARating)
{
    Open({1080, 1920}, true);
    Tap(RowButton(M::kRateButtonName));
    GameObject& prompt = *Find({M::kRatePromptName});
    ASSERT_TRUE(prompt.ActiveSelf());
    Tap(*Find({M::kRatePromptName, M::kCloseButtonName}));
    EXPECT_FALSE(prompt.ActiveSelf());
    EXPECT_TRUE(device.OpenedUrls().empty());
}

TEST_F(MenuSceneTest, EachLinkOpensTheAddressOfTheSettings)
{
    Open();
    Tap(*Find({M::kConsentName, M::kPolicyButtonName}));
    Tap(*Find({M::kConsentName, M::kAcceptButtonName}));
    for (const char* name : {M::kLinkButtonName, M::kFirstPageButtonName, M::kSecondPageButtonName})
        Tap(RowButton(name));
    const MenuSettings& menu = settings.menu;
    EXPECT_EQ(device.OpenedUrls(),
              (std::vector<std::string>{menu.policyUrl, menu.linkUrl, menu.firstPageUrl,
                                        menu.secondPageUrl}));
}

class HomeButtonTest : public MenuSceneTest, public testing::WithParamInterface<glm::vec2>
{};

TEST_P(HomeButtonTest, TheGameScreensMenuHoldsTheWayHome)
{
    glm::vec2 screen = GetParam();
    Open(screen, true);
    Tap(*Find({M::kPlayButtonName}));
    ASSERT_EQ(world.ActiveSceneName(), GameScene::kSceneName);

    GameObject& home = *Find({"GameButtons", GameButtons::kMenuName, GameButtons::kHomeButtonName});
    EXPECT_NE(events.RaycastTop(ScreenRectOf(home).Center()), &home) << "the menu is closed";
    Tap(*Find({"GameButtons", GameButtons::kMenuButtonName}));
    Step(20);  // the menu drops down in 0.2 s
    EXPECT_TRUE(Inside(ScreenRectOf(home), screen));
    ASSERT_EQ(events.RaycastTop(ScreenRectOf(home).Center()), &home);

    Tap(home);
    EXPECT_EQ(world.ActiveSceneName(), MenuScene::kSceneName);
}

INSTANTIATE_TEST_SUITE_P(Screens, HomeButtonTest,
                         testing::Values(glm::vec2(1080, 1920), glm::vec2(1536, 2048),
                                         glm::vec2(1920, 1080)));

}  // namespace
}  // namespace spinshot
