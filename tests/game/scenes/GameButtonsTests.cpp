// The game screen's buttons and panels in the real game scene, pressed through the pointer queue
// as a finger presses them: where they sit on three screens, that a press on one never reaches
// the firing surface, the menu's sound switch kept across a reload, the links, the shop's close
// button and the level-complete panel's next level button.
#include "game/scenes/GameButtons.h"

#include "engine/audio/SilentAudioSystem.h"
#include "engine/device/RecordingDevice.h"
#include "engine/input/PointerInput.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/gameflow/GameController.h"
#include "game/scenes/GameScene.h"
#include "game/settings/GameSettings.h"
#include "game/shooting/ShootingPlayer.h"
#include "game/shop/MoneyController.h"
#include "game/ui/SoundSwitches.h"
#include "game/ui/UIController.h"
#include "tests/common/WorldFixture.h"
#include "tests/game/scenes/ShippedContent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace spinshot {
namespace {

using B = GameButtons;

// The seven buttons of the game screen, in the order UIController wires them.
const std::vector<const char*> kSevenButtons{
    B::kMenuButtonName, B::kSpareButtonName,  B::kFirstLinkButtonName, B::kSecondLinkButtonName,
    B::kShopButtonName, B::kRewardButtonName, B::kRestartButtonName};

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
    GameObject& Button(const char* name) const { return *Find({"GameButtons", name}); }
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
    bool StartOverlayShown() const
    {
        return UIController::Instance().startScreenGroup->interactable;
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

class GameButtonsScreenTest : public GameButtonsTest, public testing::WithParamInterface<glm::vec2>
{};

TEST_P(GameButtonsScreenTest, TheButtonsSitOnScreenInTheTopCornersApartFromTheHud)
{
    glm::vec2 screen = GetParam();
    Load(screen);
    GameController& controller = GameController::Instance();
    std::vector<Rect> taken{
        ScreenRectOf(HudBlockOf(controller.levelText->GetGameObject())),
        ScreenRectOf(HudBlockOf(*controller.hitIcons.front())),
        ScreenRectOf(HudBlockOf(MoneyController::Instance().moneyText->GetGameObject()))};
    for (const char* name : kSevenButtons) {
        SCOPED_TRACE(name);
        Rect rect = ScreenRectOf(Button(name));
        EXPECT_GE(rect.min.x, 0.0f);
        EXPECT_GE(rect.min.y, 0.0f);
        EXPECT_LE(rect.max.x, screen.x);
        // Clear of the middle, where the tower stands and a finger fires, and of the banner.
        EXPECT_LT(rect.max.y, 0.6f * screen.y);
        bool leftColumn = rect.Center().x < 0.5f * screen.x;
        EXPECT_LT(leftColumn ? rect.max.x : screen.x - rect.min.x, 0.2f * screen.x);
        for (const Rect& other : taken)
            EXPECT_FALSE(Overlap(rect, other));
        taken.push_back(rect);
    }
    // The menu slides out beside its toggle without covering the level number's block.
    EXPECT_FALSE(Overlap(ScreenRectOf(*Find({"GameButtons", B::kMenuName})), taken[0]));
    Rect next = ScreenRectOf(*Find({B::kLevelCompletePanelName, B::kNextLevelButtonName}));
    EXPECT_GE(next.min.y, 0.0f);
    EXPECT_LE(next.max.y, screen.y);
}

INSTANTIATE_TEST_SUITE_P(Screens, GameButtonsScreenTest,
                         testing::Values(glm::vec2(1080, 1920), glm::vec2(1536, 2048),
                                         glm::vec2(1920, 1080)));

class GameButtonsPressTest : public GameButtonsTest, public testing::WithParamInterface<const char*>
{};

TEST_P(GameButtonsPressTest, APressOnTheButtonNeverReachesTheFiringSurface)
{
    Load();
    GameObject& button = Button(GetParam());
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

INSTANTIATE_TEST_SUITE_P(SevenButtons, GameButtonsPressTest, testing::ValuesIn(kSevenButtons),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

TEST_F(GameButtonsTest, APressBesideTheButtonsReachesTheFiringSurface)
{
    Load();
    // Where the hidden menu's sound switch would be: a hidden menu lets presses through.
    GameObject& sound = *Find({"GameButtons", B::kMenuName, B::kSoundButtonName});
    glm::vec2 point = CentreOf(sound);
    ASSERT_TRUE(StartOverlayShown());

    input.Press(0, point);
    Step();

    EXPECT_FALSE(StartOverlayShown());
}

TEST_F(GameButtonsTest, TheSoundSwitchIsKeptAcrossAReload)
{
    Load();
    Tap(CentreOf(Button(B::kMenuButtonName)));
    Step(20);  // the menu slides out in 0.2 s
    GameObject& sound = *Find({"GameButtons", B::kMenuName, B::kSoundButtonName});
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

TEST_F(GameButtonsTest, TheLinksOpenTheAddressesOfTheSettings)
{
    Load();
    Tap(CentreOf(Button(B::kFirstLinkButtonName)));
    Tap(CentreOf(Button(B::kSecondLinkButtonName)));

    EXPECT_EQ(device.OpenedUrls(), (std::vector<std::string>{settings.interface.firstLinkUrl,
                                                             settings.interface.secondLinkUrl}));
}

TEST_F(GameButtonsTest, TheShopOpensFromItsButtonAndClosesFromItsOwn)
{
    Load();
    PanelGroup& shop = *Find({B::kShopPanelName})->GetComponent<PanelGroup>();
    Tap(CentreOf(Button(B::kShopButtonName)));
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

}  // namespace
}  // namespace spinshot
