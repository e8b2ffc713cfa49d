// The game screen's buttons and panels in the real game scene, pressed through the pointer queue
// as a finger presses them: the look of every button's press, which buttons show while playing,
// in the drop-down menu and on the start overlay on three screens, that a press on one never
// reaches the firing surface, the menu's sound and paint patterns switches kept across a
// reload, the links, the shop's close button, the level-complete panel's next level button and
// the start hint kept clear of the tank.
#include "game/scenes/GameButtons.h"

#include "engine/audio/SilentAudioSystem.h"
#include "engine/device/RecordingDevice.h"
#include "engine/input/PointerInput.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/gameflow/GameController.h"
#include "game/gameflow/StageCamera.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/RecordsPanel.h"
#include "game/settings/GameSettings.h"
#include "game/shooting/ShootingPlayer.h"
#include "game/shop/MoneyController.h"
#include "game/tower/ChangeColor.h"
#include "game/tower/SigmentController.h"
#include "game/ui/PatternSwitch.h"
#include "game/ui/SoundSwitches.h"
#include "game/ui/StartHint.h"
#include "game/ui/UIController.h"
#include "tests/common/WorldFixture.h"
#include "tests/game/scenes/ShippedContent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace spinshot {
namespace {

using B = GameButtons;

class GameButtonsTest : public WorldFixture
{
protected:
    GameButtonsTest() { world.SetService<AudioSystem>(&audio); }
    ~GameButtonsTest() override { world.SetService<AudioSystem>(nullptr); }

    void Load(glm::vec2 screen = {1080, 1920})
    {
        input.SetScreenSize(screen);
        Result<GameSettings> loaded =
            GameSettings::Load(test::ShippedContent(GameSettings::kFileName));
        ASSERT_TRUE(loaded.Ok()) << loaded.Error();
        settings = loaded.Value();
        GameScene::Register(world, settings);
        world.LoadSceneNow(GameScene::kSceneName);
        Step();
    }

    // The object at the path of names below the canvas.
    GameObject* Find(const std::vector<const char*>& path) const
    {
        Canvas* canvas = world.FindObjectOfType<Canvas>();
        Transform* at = canvas != nullptr ? &canvas->GetTransform() : nullptr;
        for (const char* name : path) {
            at = at != nullptr ? at->Find(name) : nullptr;
            EXPECT_NE(at, nullptr) << name;
        }
        return at != nullptr ? &at->GetGameObject() : nullptr;
    }
    GameObject& Button(const char* name) const { return *Find({"GameButtons", name}); }
    GameObject& MenuItem(const char* name) const
    {
        return *Find({"GameButtons", B::kMenuName, name});
    }
    GameObject& StartButton(const char* name) const { return *Find({"StartScreen", name}); }
    Rect ScreenRectOf(GameObject& object) const
    {
        return object.GetComponent<RectTransform>()->ScreenRect();
    }
    glm::vec2 CentreOf(GameObject& object) const { return ScreenRectOf(object).Center(); }
    // The block of the HUD an element belongs to: its ancestor right under the canvas.
    GameObject& HudBlockOf(GameObject& element) const
    {
        Transform* at = &element.GetTransform();
        while (at->Parent() != nullptr &&
               at->Parent()->GetGameObject().GetComponent<Canvas>() == nullptr)
            at = at->Parent();
        return at->GetGameObject();
    }

    // A tap: down in one frame, up in the next, at the same point.
    void Tap(glm::vec2 point)
    {
        input.Press(0, point);
        Step();
        input.Release(0, point);
        Step();
    }
    void Tap(GameObject& object) { Tap(CentreOf(object)); }
    bool StartOverlayShown() const
    {
        return UIController::Instance().startScreenGroup->interactable;
    }
    // The toggle's press, and the 0.2 s the menu takes to drop down.
    void OpenMenu()
    {
        Tap(Button(B::kMenuButtonName));
        Step(20);
    }
    // A shot's press on the free screen, and the start overlay's fade.
    void FirstShot()
    {
        Tap(glm::vec2(CentreOf(*Find({"TapSurface"})).x, 0.45f * input.ScreenSize().y));
        Step(20);
    }
    // The buttons a player can see and press now.
    std::vector<std::string> ShownButtons() const
    {
        std::vector<std::string> names;
        for (const spinshot::Button* button : world.FindObjectsOfType<spinshot::Button>()) {
            const GameObject& object = button->GetGameObject();
            if (object.ActiveInHierarchy() && button->IsInteractable() &&
                PanelGroup::EffectiveOf(object).alpha > 0.0f)
                names.push_back(object.name);
        }
        std::sort(names.begin(), names.end());
        return names;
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

// A button's icon, or a pill button's caption, under the press effect.
struct PressCase
{
    const char* name;
    std::vector<const char*> path;  // below the canvas
    const char* graphic;            // its child the press effect tints
    enum class Before
    {
        Nothing,
        OpenMenu,
        OpenShop,
        CompleteLevel,
        OpenRecords
    } before = Before::Nothing;
};

const std::vector<PressCase> kPressCases{
    {"MenuToggle", {"GameButtons", B::kMenuButtonName}, "Icon"},
    {"Restart", {"GameButtons", B::kRestartButtonName}, "Icon"},
    {"Shop", {"StartScreen", B::kShopButtonName}, "Icon"},
    {"Reward", {"StartScreen", B::kRewardButtonName}, "Icon"},
    {"Sound",
     {"GameButtons", B::kMenuName, B::kSoundButtonName},
     "Icon",
     PressCase::Before::OpenMenu},
    {"Music",
     {"GameButtons", B::kMenuName, B::kMusicButtonName},
     "Icon",
     PressCase::Before::OpenMenu},
    {"Patterns",
     {"GameButtons", B::kMenuName, B::kPatternsButtonName},
     "Icon",
     PressCase::Before::OpenMenu},
    {"FirstLink",
     {"GameButtons", B::kMenuName, B::kFirstLinkButtonName},
     "Icon",
     PressCase::Before::OpenMenu},
    {"SecondLink",
     {"GameButtons", B::kMenuName, B::kSecondLinkButtonName},
     "Icon",
     PressCase::Before::OpenMenu},
    {"Home",
     {"GameButtons", B::kMenuName, B::kHomeButtonName},
     "Icon",
     PressCase::Before::OpenMenu},
    {"ShopClose",
     {B::kShopPanelName, "Card", B::kShopCloseButtonName},
     "Icon",
     PressCase::Before::OpenShop},
    {"NextLevel",
     {B::kLevelCompletePanelName, B::kNextLevelButtonName},
     "Text",
     PressCase::Before::CompleteLevel},
    {"Records",
     {"GameButtons", B::kMenuName, B::kSpareButtonName},
     "Icon",
     PressCase::Before::OpenMenu},
    {"RecordsClose",
     {RecordsPanel::kPanelName, RecordsPanel::kCardName, RecordsPanel::kCloseButtonName},
     "Icon",
     PressCase::Before::OpenRecords},
};

void PrintTo(const PressCase& c, std::ostream* out)
{
    *out << c.name;
}

class GameButtonsPressLook : public GameButtonsTest, public testing::WithParamInterface<PressCase>
{};

// Every real button of the game screen, pressed through the pointer queue: while held it is
// squashed and its icon darkened; once lifted it springs back to its size and the icon shows
// its own colour again, never the button's near-white highlight.
TEST_P(GameButtonsPressLook, TheIconKeepsItsColourAndTheButtonSpringsBack)
{
    const PressCase& c = GetParam();
    Load();
    switch (c.before) {
    case PressCase::Before::Nothing:
        break;
    case PressCase::Before::OpenMenu:
        OpenMenu();
        break;
    case PressCase::Before::OpenShop:
        UIController::Instance().OpenShop();
        Step(15);
        break;
    case PressCase::Before::CompleteLevel:
        UIController::Instance().ShowLevelComplete(1);
        Step(15);
        break;
    case PressCase::Before::OpenRecords:
        UIController::Instance().OpenRecords();
        Step(15);
        break;
    }
    GameObject* object = Find(c.path);
    ASSERT_NE(object, nullptr);
    spinshot::Button& button = *object->GetComponent<spinshot::Button>();
    // The look of the press, not what it does: a restart or the way home would take the
    // button away before it could be seen.
    button.onClick.RemoveAllListeners();
    Transform* child = object->GetTransform().Find(c.graphic);
    ASSERT_NE(child, nullptr);
    const Graphic& icon = *child->GetGameObject().GetComponent<Graphic>();
    const Color own = icon.color;
    const Color shownBefore = icon.DrawColor(1.0f);
    glm::vec2 point = CentreOf(*object);
    ASSERT_EQ(events.RaycastTop(point), object);

    input.Press(0, point);
    Step(6);
    EXPECT_LT(object->GetTransform().LocalScale().x, 0.95f) << "squashed while held";
    EXPECT_GT(object->GetTransform().LocalScale().x, 0.85f);
    EXPECT_LT(icon.DrawColor(1.0f).r, shownBefore.r + 1e-6f) << "darkened while held";
    EXPECT_LT(icon.tint.r, 1.0f);

    input.Release(0, point);
    Step(90);
    EXPECT_NEAR(object->GetTransform().LocalScale().x, 1.0f, 1e-3f);
    EXPECT_NEAR(object->GetTransform().LocalScale().y, 1.0f, 1e-3f);
    EXPECT_EQ(icon.color, own) << "the icon keeps its own colour";
    Color shown = icon.DrawColor(1.0f);
    for (int channel = 0; channel < 3; ++channel) {
        EXPECT_LE(shown[channel], shownBefore[channel] + 1e-6f) << "channel " << channel;
        EXPECT_GE(shown[channel], 0.9f * shownBefore[channel]) << "channel " << channel;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryButton, GameButtonsPressLook, testing::ValuesIn(kPressCases),
                         [](const testing::TestParamInfo<PressCase>& info) {
                             return std::string(info.param.name);
                         });

class GameButtonsScreenTest : public GameButtonsTest, public testing::WithParamInterface<glm::vec2>
{};

// While a stage is played only the menu toggle and the restart are there to press, in the top
// corners apart from the level, the hit dots and the coins.
TEST_P(GameButtonsScreenTest, WhilePlayingOnlyTheMenuToggleAndTheRestartShow)
{
    glm::vec2 screen = GetParam();
    Load(screen);
    FirstShot();
    ASSERT_FALSE(StartOverlayShown());
    EXPECT_EQ(ShownButtons(),
              (std::vector<std::string>{B::kMenuButtonName, B::kRestartButtonName}));

    GameController& controller = GameController::Instance();
    std::vector<Rect> taken{
        ScreenRectOf(HudBlockOf(controller.levelText->GetGameObject())),
        ScreenRectOf(HudBlockOf(*controller.hitIcons.front())),
        ScreenRectOf(HudBlockOf(MoneyController::Instance().moneyText->GetGameObject()))};
    for (const char* name : {B::kMenuButtonName, B::kRestartButtonName}) {
        SCOPED_TRACE(name);
        Rect rect = ScreenRectOf(Button(name));
        EXPECT_GE(rect.min.x, 0.0f);
        EXPECT_GE(rect.min.y, 0.0f);
        EXPECT_LE(rect.max.x, screen.x);
        EXPECT_LT(rect.max.y, 0.25f * screen.y);
        bool leftColumn = rect.Center().x < 0.5f * screen.x;
        EXPECT_LT(leftColumn ? rect.max.x : screen.x - rect.min.x, 0.2f * screen.x);
        for (const Rect& other : taken)
            EXPECT_FALSE(Overlap(rect, other));
        taken.push_back(rect);
    }
    Rect next = ScreenRectOf(*Find({B::kLevelCompletePanelName, B::kNextLevelButtonName}));
    EXPECT_GE(next.min.y, 0.0f);
    EXPECT_LE(next.max.y, screen.y);
}

// The menu drops down under its toggle with the sound, music and paint patterns switches, the
// rate and community links, the records' crown and the way home, all on the screen and clear of
// the level's block, the patterns switch with its caption beside it.
TEST_P(GameButtonsScreenTest, TheMenuHoldsTheSwitchesTheLinksTheRecordsAndTheWayHome)
{
    glm::vec2 screen = GetParam();
    Load(screen);
    FirstShot();
    OpenMenu();
    EXPECT_EQ(ShownButtons(),
              (std::vector<std::string>{
                  B::kFirstLinkButtonName, B::kHomeButtonName, B::kMenuButtonName,
                  B::kMusicButtonName, B::kPatternsButtonName, B::kRestartButtonName,
                  B::kSecondLinkButtonName, B::kSoundButtonName, B::kSpareButtonName}));
    Rect level = ScreenRectOf(HudBlockOf(GameController::Instance().levelText->GetGameObject()));
    Rect menu = ScreenRectOf(*Find({"GameButtons", B::kMenuName}));
    EXPECT_FALSE(Overlap(menu, level));
    EXPECT_GT(menu.min.y, ScreenRectOf(Button(B::kMenuButtonName)).max.y);
    EXPECT_LE(menu.max.y, screen.y);
    for (const char* name :
         {B::kSoundButtonName, B::kMusicButtonName, B::kPatternsButtonName, B::kFirstLinkButtonName,
          B::kSecondLinkButtonName, B::kSpareButtonName, B::kHomeButtonName}) {
        GameObject& item = MenuItem(name);
        EXPECT_EQ(events.RaycastTop(CentreOf(item)), &item) << name;
    }
    GameObject& caption = *Find({"GameButtons", B::kMenuName, B::kPatternsButtonName, "Caption"});
    Rect captionRect = ScreenRectOf(caption);
    EXPECT_GT(captionRect.min.x, menu.max.x) << "beside the menu, not over its buttons";
    EXPECT_LE(captionRect.max.x, screen.x);
    EXPECT_FALSE(Overlap(captionRect, level));
    EXPECT_EQ(PanelGroup::EffectiveOf(caption).alpha, 1.0f) << "shown with the menu";
    const Text& text = *caption.GetTransform().Find("Text")->GetGameObject().GetComponent<Text>();
    EXPECT_EQ(text.text, settings.interface.patternsText.engText);
}

// Before the first shot the start overlay offers the shop and coins for a video in its bottom
// corners, beside the hint; the shot takes them away with the overlay.
TEST_P(GameButtonsScreenTest, TheStartOverlayOffersTheShopAndTheCoinsVideo)
{
    glm::vec2 screen = GetParam();
    Load(screen);
    EXPECT_EQ(ShownButtons(), (std::vector<std::string>{B::kMenuButtonName, B::kRestartButtonName,
                                                        B::kRewardButtonName, B::kShopButtonName}));
    Rect hint = ScreenRectOf(*Find({"StartScreen", "StartHint"}));
    for (const char* name : {B::kShopButtonName, B::kRewardButtonName}) {
        SCOPED_TRACE(name);
        Rect rect = ScreenRectOf(StartButton(name));
        EXPECT_GE(rect.min.x, 0.0f);
        EXPECT_LE(rect.max.x, screen.x);
        EXPECT_GT(rect.min.y, 0.5f * screen.y);
        // Over the banner's strip at the bottom.
        EXPECT_LT(rect.max.y, screen.y - 0.06f * screen.y);
        EXPECT_FALSE(Overlap(rect, hint));
        EXPECT_EQ(events.RaycastTop(rect.Center()), &StartButton(name));
    }

    // The menu, dropped down before the first shot, ends above them.
    OpenMenu();
    Rect menu = ScreenRectOf(*Find({"GameButtons", B::kMenuName}));
    for (const char* name : {B::kShopButtonName, B::kRewardButtonName})
        EXPECT_FALSE(Overlap(menu, ScreenRectOf(StartButton(name)))) << name;

    FirstShot();
    for (const char* name : {B::kShopButtonName, B::kRewardButtonName}) {
        EXPECT_FALSE(StartButton(name).GetComponent<spinshot::Button>()->IsInteractable()) << name;
        EXPECT_EQ(PanelGroup::EffectiveOf(StartButton(name)).alpha, 0.0f) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, GameButtonsScreenTest,
                         testing::Values(glm::vec2(1080, 1920), glm::vec2(1536, 2048),
                                         glm::vec2(1920, 1080)));

class GameButtonsPressTest : public GameButtonsTest, public testing::WithParamInterface<PressCase>
{};

TEST_P(GameButtonsPressTest, APressOnTheButtonNeverReachesTheFiringSurface)
{
    const PressCase& c = GetParam();
    Load();
    if (c.before == PressCase::Before::OpenMenu)
        OpenMenu();
    GameObject& button = *Find(c.path);
    glm::vec2 point = CentreOf(button);
    ASSERT_EQ(events.RaycastTop(point), &button);

    input.Press(0, point);
    Step();
    // The firing surface hides the start overlay at every press it takes, shot or not.
    EXPECT_TRUE(StartOverlayShown());
    EXPECT_EQ(ShootingPlayer::Instance().LiveProjectileCount(), 0u);
    input.Release(0, point);
    Step();
}

INSTANTIATE_TEST_SUITE_P(
    ScreenButtons, GameButtonsPressTest,
    testing::ValuesIn(std::vector<PressCase>(kPressCases.begin(), kPressCases.begin() + 10)),
    [](const testing::TestParamInfo<PressCase>& info) { return std::string(info.param.name); });

TEST_F(GameButtonsTest, APressBesideTheButtonsReachesTheFiringSurface)
{
    Load();
    // Where the hidden menu's sound switch would be: a hidden menu lets presses through.
    glm::vec2 point = CentreOf(MenuItem(B::kSoundButtonName));
    ASSERT_TRUE(StartOverlayShown());

    input.Press(0, point);
    Step();

    EXPECT_FALSE(StartOverlayShown());
}

TEST_F(GameButtonsTest, TheSoundSwitchIsKeptAcrossAReload)
{
    Load();
    OpenMenu();
    GameObject& sound = MenuItem(B::kSoundButtonName);
    ASSERT_EQ(events.RaycastTop(CentreOf(sound)), &sound);
    Tap(CentreOf(sound));
    ASSERT_EQ(audio.Volume(AudioBus::Effects), 0.0f);
    ASSERT_EQ(audio.Volume(AudioBus::Music), 1.0f);

    // A level restart; the volume is set back to full to see the new scene apply the choice.
    audio.SetVolume(AudioBus::Effects, 1.0f);
    Tap(CentreOf(Button(B::kRestartButtonName)));
    Step();

    SoundSwitches* switches = world.FindObjectOfType<SoundSwitches>();
    ASSERT_NE(switches, nullptr);
    EXPECT_FALSE(switches->SoundOn());
    EXPECT_TRUE(switches->MusicOn());
    EXPECT_EQ(audio.Volume(AudioBus::Effects), 0.0f);
    EXPECT_EQ(audio.Volume(AudioBus::Music), 1.0f);
    EXPECT_TRUE(switches->soundOffMark->ActiveSelf());
    EXPECT_FALSE(switches->musicOffMark->ActiveSelf());
}

// Off at first. A press lays stripes on the paint and dots on the walls (never on the
// unpainted segments, and never a change of colour, which shots decide by), saves the choice,
// and the reloaded scene keeps it; a second press takes the patterns away again.
TEST_F(GameButtonsTest, ThePatternsSwitchMarksPaintAndWallsAndIsKeptAcrossAReload)
{
    Load();
    auto kinds = [] {
        const ChangeColor& colors = ChangeColor::Instance();
        return std::vector<PatternKind>{colors.segmentMaterial->pattern.kind,
                                        colors.wallMaterial->pattern.kind};
    };
    const std::string key = std::string(GameScene::kSaveKeyPrefix) + PatternSwitch::kKey;
    ASSERT_EQ(kinds(), (std::vector<PatternKind>{PatternKind::None, PatternKind::None}));
    const PatternSwitch* patterns = world.FindObjectOfType<PatternSwitch>();
    ASSERT_NE(patterns, nullptr);
    EXPECT_TRUE(patterns->offMark->ActiveSelf());
    SigmentController& segment = *world.FindObjectOfType<SigmentController>();
    const MaterialRef unpainted = segment.startMaterial;
    const Color paint = ChangeColor::Instance().segmentMaterial->GetColor();
    const Color wall = ChangeColor::Instance().wallMaterial->GetColor();

    OpenMenu();
    Tap(MenuItem(B::kPatternsButtonName));
    EXPECT_EQ(kinds(), (std::vector<PatternKind>{PatternKind::Stripes, PatternKind::Dots}));
    EXPECT_EQ(ChangeColor::Instance().segmentMaterial->pattern.widthUnits,
              settings.patterns.paint.widthUnits);
    EXPECT_EQ(ChangeColor::Instance().wallMaterial->pattern.contrast,
              settings.patterns.wall.contrast);
    EXPECT_EQ(unpainted->pattern.kind, PatternKind::None);
    EXPECT_EQ(ChangeColor::Instance().segmentMaterial->GetColor(), paint);
    EXPECT_EQ(ChangeColor::Instance().wallMaterial->GetColor(), wall);
    EXPECT_EQ(store.GetInt(key, -1), 1);
    EXPECT_FALSE(patterns->offMark->ActiveSelf());

    // A restart loads the scene again over the same shared materials.
    Tap(CentreOf(Button(B::kRestartButtonName)));
    Step();
    patterns = world.FindObjectOfType<PatternSwitch>();
    ASSERT_NE(patterns, nullptr);
    EXPECT_TRUE(patterns->On());
    EXPECT_FALSE(patterns->offMark->ActiveSelf());
    EXPECT_EQ(kinds(), (std::vector<PatternKind>{PatternKind::Stripes, PatternKind::Dots}));

    OpenMenu();
    Tap(MenuItem(B::kPatternsButtonName));
    EXPECT_EQ(kinds(), (std::vector<PatternKind>{PatternKind::None, PatternKind::None}));
    EXPECT_EQ(store.GetInt(key, -1), 0);
    EXPECT_TRUE(patterns->offMark->ActiveSelf());
}

TEST_F(GameButtonsTest, TheMenusLinksOpenTheAddressesOfTheSettings)
{
    Load();
    OpenMenu();
    Tap(MenuItem(B::kFirstLinkButtonName));
    Tap(MenuItem(B::kSecondLinkButtonName));

    EXPECT_EQ(device.OpenedUrls(), (std::vector<std::string>{settings.interface.firstLinkUrl,
                                                             settings.interface.secondLinkUrl}));
}

TEST_F(GameButtonsTest, TheShopOpensFromItsButtonAndClosesFromItsOwn)
{
    Load();
    PanelGroup& shop = *Find({B::kShopPanelName})->GetComponent<PanelGroup>();
    Tap(StartButton(B::kShopButtonName));
    Step(15);
    ASSERT_EQ(shop.Alpha(), 1.0f);

    GameObject& close = *Find({B::kShopPanelName, "Card", B::kShopCloseButtonName});
    Tap(CentreOf(close));
    Step(15);

    EXPECT_EQ(shop.Alpha(), 0.0f);
    EXPECT_FALSE(shop.blocksRaycasts);
    EXPECT_TRUE(StartOverlayShown()) << "a press on the shop reached the firing surface";
}

TEST_F(GameButtonsTest, TheLevelCompletePanelsButtonPlaysTheSavedLevel)
{
    Load();
    GameObject& next = *Find({B::kLevelCompletePanelName, B::kNextLevelButtonName});
    glm::vec2 point = CentreOf(next);
    // Hidden, the panel lets presses through to the firing surface.
    EXPECT_NE(events.RaycastTop(point), &next);

    UIController::Instance().ShowLevelComplete(1);
    Step();
    int loads = world.SceneLoadCount();
    Tap(point);

    EXPECT_EQ(world.SceneLoadCount(), loads + 1);
    EXPECT_EQ(world.ActiveSceneName(), GameScene::kSceneName);
    EXPECT_FALSE(UIController::Instance().IsLevelComplete());
}

class StartHintScreenTest : public GameButtonsTest, public testing::WithParamInterface<glm::vec2>
{};

// The hint reads on its pill and stays clear of the tank on every screen shape, while the
// tower rises and after, and of the overlay's two buttons.
TEST_P(StartHintScreenTest, TheHintStaysClearOfTheTankAndTheButtons)
{
    glm::vec2 screen = GetParam();
    Load(screen);
    // Headless, nothing draws, so the camera's aspect is the screen's by hand.
    Camera& camera = *world.FindObjectOfType<StageCamera>()->GetGameObject().GetComponent<Camera>();
    camera.aspect = screen.x / screen.y;
    StartHint& hint = *world.FindObjectOfType<StartHint>();
    const Image& pill = *hint.GetGameObject().GetComponent<Image>();
    EXPECT_GT(pill.color.a, 0.5f) << "a pill the text reads on, whatever the sky";
    for (int frame = 0; frame < 120; ++frame) {
        Step();
        Rect tank;
        ASSERT_TRUE(hint.TankScreenRect(tank));
        Rect rect = ScreenRectOf(hint.GetGameObject());
        ASSERT_FALSE(Overlap(rect, tank)) << "frame " << frame;
        EXPECT_GE(rect.min.x, 0.0f);
        EXPECT_LE(rect.max.x, screen.x);
        EXPECT_GE(rect.min.y, 0.2f * screen.y) << "below the HUD";
        for (const char* name : {B::kShopButtonName, B::kRewardButtonName})
            EXPECT_FALSE(Overlap(rect, ScreenRectOf(StartButton(name)))) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, StartHintScreenTest,
                         testing::Values(glm::vec2(1080, 1920), glm::vec2(1536, 2048),
                                         glm::vec2(1920, 1080)));

}  // namespace
}  // namespace spinshot
