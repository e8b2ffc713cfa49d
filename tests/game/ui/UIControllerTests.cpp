// UIController: fade timing and flags on an exact clock, the start overlay hidden once, the
// menu toggle, the shop's cameras, the celebration's lifetime, and what each of the game
// screen's buttons does (and that the spare one does nothing).
#include "game/ui/UIController.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/device/RecordingDevice.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/PanelGroup.h"
#include "tests/common/WorldFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace spinshot {
namespace {

// Binary fractions of a second, so that the opacity steps add up exactly: at speed 5 a step is
// 5/64, and 13 steps are the first to reach 1.
constexpr double kStep = 1.0 / 64.0;
constexpr float kFadeStep = 5.0f / 64.0f;
constexpr const char* kSceneName = "Panels";
constexpr const char* kCelebrationName = "Celebration";

// Marks the celebration's copies, so that a test can find them.
class CelebrationMark final : public Component
{};

class UIControllerTest : public WorldFixture
{
protected:
    UIControllerTest()
    {
        world.RegisterTemplate(kCelebrationName, [](World& w) -> GameObject& {
            GameObject& copy = w.CreateObject(kCelebrationName);
            copy.AddComponent<CelebrationMark>();
            return copy;
        });
        world.RegisterScene(kSceneName, [this](World&) { Build(); });
        world.LoadSceneNow(kSceneName);
        // Starts the controller, which wires its buttons, and gives the frame time a value.
        Step(1, kStep);
    }
    ~UIControllerTest() override { Log::StopCapture(); }

    // The scene's objects; a reload builds them anew and the fields follow.
    void Build()
    {
        cameras.clear();
        ui = &world.CreateObject("UIController").AddComponent<UIController>();
        ui->startScreenGroup = Handle<PanelGroup>(Group("StartScreen", true));
        ui->shopGroup = Handle<PanelGroup>(Group("Shop", false));
        ui->levelCompleteGroup = Handle<PanelGroup>(Group("LevelComplete", false));
        ui->celebrationEffect = world.GetTemplate(kCelebrationName);
        ui->firstLinkUrl = "https://first.example/";
        ui->secondLinkUrl = "https://second.example/";
        Button& toggle = AddButton("MenuToggle", ui->menuToggleButton);
        menu = &toggle.GetGameObject().AddComponent<Animator>();
        menu->AddTrigger("show");
        menu->AddTrigger("hide");
        AddButton("Spare", ui->spareButton);
        AddButton("FirstLink", ui->firstLinkButton);
        AddButton("SecondLink", ui->secondLinkButton);
        AddButton("Shop", ui->shopButton);
        AddButton("Reward", ui->rewardButton);
        AddButton("Restart", ui->restartButton);
        AddButton("NextLevel", ui->nextLevelButton);
        for (int i = 0; i < 2; ++i) {
            Camera& camera =
                world.CreateObject("ShopCamera" + std::to_string(i)).AddComponent<Camera>();
            camera.SetEnabled(false);
            cameras.push_back(&camera);
        }
    }

    PanelGroup& Group(const std::string& name, bool shown)
    {
        PanelGroup& group = world.CreateObject(name).AddComponent<PanelGroup>();
        group.SetAlpha(shown ? 1.0f : 0.0f);
        group.interactable = shown;
        group.blocksRaycasts = shown;
        return group;
    }

    Button& AddButton(const std::string& name, Handle<Button>& field)
    {
        Button& button = world.CreateObject(name).AddComponent<Button>();
        field = Handle<Button>(button);
        return button;
    }

    void Click(const Handle<Button>& button) { button->onClick.Invoke(); }

    std::vector<bool> CamerasEnabled() const
    {
        std::vector<bool> enabled;
        for (const Camera* camera : cameras)
            enabled.push_back(camera->Enabled());
        return enabled;
    }

    RecordingDevice device{world};
    UIController* ui = nullptr;
    Animator* menu = nullptr;
    std::vector<Camera*> cameras;
};

// --- Fades ------------------------------------------------------------------------------------

struct FadeCase
{
    const char* name;
    bool in;
    float startAlpha;  // where the group stands before the fade, shown or hidden
};

class UIControllerFadeTest : public UIControllerTest, public testing::WithParamInterface<FadeCase>
{
protected:
    UIControllerFadeTest()
    {
        group = &Group("Panel", GetParam().startAlpha > 0.5f);
        group->SetAlpha(GetParam().startAlpha);
    }

    // The routine the caller keeps, started on the controller as callers start theirs.
    Routine& StartFade()
    {
        if (GetParam().in)
            fadeIn.emplace(ui->ShowPanel(*group));
        else
            fadeOut.emplace(ui->HidePanel(*group));
        Routine& fade = fadeIn ? static_cast<Routine&>(*fadeIn) : *fadeOut;
        ui->StartRoutine(fade);
        return fade;
    }
    // The opacity after `steps` steps of the fade at the default speed.
    float AlphaAfter(int steps) const
    {
        float moved = static_cast<float>(steps) * kFadeStep;
        return GetParam().in ? moved : 1.0f - moved;
    }
    float EndAlpha() const { return GetParam().in ? 1.0f : 0.0f; }

    PanelGroup* group = nullptr;
    std::optional<FadeInRoutine> fadeIn;
    std::optional<FadeOutRoutine> fadeOut;
};

TEST_P(UIControllerFadeTest, StepsOncePerFrameEndAndEndsOnTheThirteenthStep)
{
    Routine& fade = StartFade();
    // The first step runs at once, from the fade's own starting opacity.
    EXPECT_FLOAT_EQ(group->Alpha(), AlphaAfter(1));
    for (int frame = 1; frame <= 11; ++frame) {
        Step(1, kStep);
        ASSERT_FLOAT_EQ(group->Alpha(), AlphaAfter(frame + 1)) << "frame " << frame;
        ASSERT_FALSE(fade.Done()) << "frame " << frame;
    }
    // 13 x 5/64 passes the end: 12 frames of 1/64 s after the start, about 0.2 s.
    Step(1, kStep);
    EXPECT_EQ(group->Alpha(), EndAlpha());
    EXPECT_TRUE(fade.Done());
}

TEST_P(UIControllerFadeTest, FlagsTakeTheirEndValuesFromTheFirstStep)
{
    StartFade();

    // A fade-in takes input while still nearly transparent; a fade-out refuses it while still
    // nearly opaque.
    EXPECT_EQ(group->interactable, GetParam().in);
    EXPECT_EQ(group->blocksRaycasts, GetParam().in);
    EXPECT_FLOAT_EQ(group->Alpha(), AlphaAfter(1));
}

TEST_P(UIControllerFadeTest, ALongFirstFrameEndsTheFadeInItsFirstStep)
{
    Step(1, 0.25);  // 0.25 s x 5 is past the whole range

    Routine& fade = StartFade();

    EXPECT_TRUE(fade.Done());
    EXPECT_EQ(group->Alpha(), EndAlpha());
}

TEST_P(UIControllerFadeTest, ASpeedChangedMidwayAppliesToTheRunningFade)
{
    Routine& fade = StartFade();
    Step(2, kStep);
    ASSERT_FLOAT_EQ(group->Alpha(), AlphaAfter(3));

    ui->fadeSpeed = 20.0f;  // 20/64 a step, four of the old ones
    Step(2, kStep);
    EXPECT_FLOAT_EQ(group->Alpha(), AlphaAfter(3 + 8));
    ASSERT_FALSE(fade.Done());
    Step(1, kStep);  // at speed 5 the fade would still have seven steps to go
    EXPECT_EQ(group->Alpha(), EndAlpha());
    EXPECT_TRUE(fade.Done());
}

TEST_P(UIControllerFadeTest, ASpeedThatIsNotPositiveEndsTheFadeAtOnceWithAWarning)
{
    ui->fadeSpeed = 0.0f;
    Log::StartCapture();

    Routine& fade = StartFade();

    EXPECT_TRUE(fade.Done());
    EXPECT_EQ(group->Alpha(), EndAlpha());
    EXPECT_TRUE(Log::CapturedContains("fadeSpeed"));
}

TEST_P(UIControllerFadeTest, AFadeOfADestroyedGroupEndsWithoutTouchingIt)
{
    Routine& fade = StartFade();
    world.Destroy(group->GetGameObject());
    Step(2, kStep);

    EXPECT_TRUE(fade.Done());
}

INSTANTIATE_TEST_SUITE_P(Fades, UIControllerFadeTest,
                         testing::Values(FadeCase{"InFromHidden", true, 0.0f},
                                         // An already visible panel drops to 0 and fades in again.
                                         FadeCase{"InFromShown", true, 1.0f},
                                         FadeCase{"OutFromShown", false, 1.0f},
                                         // A hidden panel jumps to 1 and fades out again.
                                         FadeCase{"OutFromHidden", false, 0.0f}),
                         [](const testing::TestParamInfo<FadeCase>& info) {
                             return info.param.name;
                         });

TEST_F(UIControllerTest, FadesOfDifferentGroupsRunSideBySide)
{
    PanelGroup& a = Group("A", false);
    PanelGroup& b = Group("B", true);
    ui->StartRoutine(ui->ShowPanel(a));
    Step(3, kStep);
    ui->StartRoutine(ui->HidePanel(b));
    Step(3, kStep);

    EXPECT_FLOAT_EQ(a.Alpha(), 7.0f * kFadeStep);
    EXPECT_FLOAT_EQ(b.Alpha(), 1.0f - 4.0f * kFadeStep);
}

// --- Start overlay and level complete -----------------------------------------------------------

TEST_F(UIControllerTest, TheStartOverlayFadesOutOnceHoweverOftenItIsHidden)
{
    PanelGroup& start = *ui->startScreenGroup;
    ui->HideStartScreen();
    std::vector<float> alphas{start.Alpha()};
    for (int frame = 0; frame < 14; ++frame) {
        // Every press of the firing surface calls it, also while the first fade runs.
        ui->HideStartScreen();
        Step(1, kStep);
        alphas.push_back(start.Alpha());
    }

    for (std::size_t i = 0; i < alphas.size(); ++i) {
        float expected = std::max(0.0f, 1.0f - static_cast<float>(i + 1) * kFadeStep);
        EXPECT_FLOAT_EQ(alphas[i], expected) << "step " << i;
    }
    EXPECT_FALSE(start.interactable);
    EXPECT_FALSE(start.blocksRaycasts);
}

TEST_F(UIControllerTest, TheCelebrationGoesTwoSecondsAfterTheLevelIsComplete)
{
    ASSERT_FALSE(ui->IsLevelComplete());
    ui->ShowLevelComplete(1);
    CelebrationMark* spawned = world.FindObjectOfType<CelebrationMark>();
    ASSERT_NE(spawned, nullptr);
    Handle<GameObject> celebration(spawned->GetGameObject());
    EXPECT_TRUE(ui->IsLevelComplete());
    EXPECT_TRUE(ui->levelCompleteGroup->interactable);

    // The panel's own fade is long over and hiding it changes nothing for the effect.
    Step(64, kStep);
    ui->StartRoutine(ui->HidePanel(*ui->levelCompleteGroup));
    Step(63, kStep);
    EXPECT_TRUE(celebration) << "gone before 2 s";
    Step(1, kStep);
    EXPECT_FALSE(celebration) << "still there at 2 s";
}

// --- Menu and shop -----------------------------------------------------------------------------

TEST_F(UIControllerTest, TheMenuTogglesShowHideShowFromTheFirstPress)
{
    struct Expected
    {
        bool open;
        int shows;
        int hides;
    };
    for (Expected expected : {Expected{true, 1, 0}, Expected{false, 1, 1}, Expected{true, 2, 1}}) {
        Click(ui->menuToggleButton);
        Step(1, kStep);
        EXPECT_EQ(ui->IsMenuOpen(), expected.open);
        EXPECT_EQ(menu->TriggerFiredCount("show"), expected.shows);
        EXPECT_EQ(menu->TriggerFiredCount("hide"), expected.hides);
    }
}

struct ShopCase
{
    const char* name;
    int cameras;  // how many of the fixture's cameras the shop lists
};

class UIControllerShopTest : public UIControllerTest, public testing::WithParamInterface<ShopCase>
{
protected:
    UIControllerShopTest()
    {
        for (int i = 0; i < GetParam().cameras; ++i)
            ui->shopPreviewCameras.emplace_back(cameras[static_cast<std::size_t>(i)]);
    }
    // Listed cameras show `listed`; the others stay off.
    std::vector<bool> Cameras(bool listed) const
    {
        std::vector<bool> expected(cameras.size(), false);
        for (int i = 0; i < GetParam().cameras; ++i)
            expected[static_cast<std::size_t>(i)] = listed;
        return expected;
    }
};

TEST_P(UIControllerShopTest, OpeningSwitchesTheListedCamerasOnAndClosingOff)
{
    PanelGroup& shop = *ui->shopGroup;
    Click(ui->shopButton);
    EXPECT_EQ(CamerasEnabled(), Cameras(true));
    EXPECT_TRUE(shop.interactable);
    Step(13, kStep);
    EXPECT_EQ(shop.Alpha(), 1.0f);

    ui->CloseShop();
    EXPECT_EQ(CamerasEnabled(), Cameras(false));
    EXPECT_FALSE(shop.interactable);
    Step(13, kStep);
    EXPECT_EQ(shop.Alpha(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Cameras, UIControllerShopTest,
                         testing::Values(ShopCase{"None", 0}, ShopCase{"One", 1},
                                         ShopCase{"Both", 2}),
                         [](const testing::TestParamInfo<ShopCase>& info) {
                             return info.param.name;
                         });

TEST_F(UIControllerTest, ACameraGoneFromTheListIsSkipped)
{
    ui->shopPreviewCameras = {Handle<Camera>(cameras[0]), Handle<Camera>(cameras[1])};
    world.Destroy(cameras[0]->GetGameObject());

    Click(ui->shopButton);

    EXPECT_TRUE(cameras[1]->Enabled());
    EXPECT_TRUE(ui->shopGroup->interactable);
}

// --- What each button does ---------------------------------------------------------------------

// What a press can change, read after the press and a few frames.
struct Effects
{
    std::vector<std::string> urls{};
    int sceneLoads = 0;
    bool shopShown = false;
    int menuTriggers = 0;
    bool levelComplete = false;
    bool startHidden = false;

    bool operator==(const Effects&) const = default;
};

void PrintTo(const Effects& e, std::ostream* out)
{
    *out << "{urls " << e.urls.size() << ", loads " << e.sceneLoads << ", shop " << e.shopShown
         << ", menu " << e.menuTriggers << ", complete " << e.levelComplete << ", start hidden "
         << e.startHidden << "}";
}

struct ButtonCase
{
    const char* name;
    Handle<Button> UIController::*button;
    Effects expected;
};

class UIControllerButtonTest : public UIControllerTest,
                               public testing::WithParamInterface<ButtonCase>
{
protected:
    Effects Seen() const
    {
        return {device.OpenedUrls(),
                world.SceneLoadCount() - loadsBefore,
                ui->shopGroup && ui->shopGroup->interactable,
                menu->TriggerFiredCount("show") + menu->TriggerFiredCount("hide"),
                ui->IsLevelComplete(),
                !ui->startScreenGroup->interactable};
    }

    int loadsBefore = world.SceneLoadCount();
};

TEST_P(UIControllerButtonTest, APressDoesWhatItsButtonIsForAndNothingElse)
{
    Handle<Button> button = ui->*GetParam().button;
    Click(button);
    Step(3, kStep);

    Effects expected = GetParam().expected;
    EXPECT_EQ(Seen(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, UIControllerButtonTest,
    testing::Values(ButtonCase{"Spare", &UIController::spareButton, {}},
                    ButtonCase{"MenuToggle", &UIController::menuToggleButton, {.menuTriggers = 1}},
                    ButtonCase{"FirstLink",
                               &UIController::firstLinkButton,
                               {.urls = {"https://first.example/"}}},
                    ButtonCase{"SecondLink",
                               &UIController::secondLinkButton,
                               {.urls = {"https://second.example/"}}},
                    ButtonCase{"Shop", &UIController::shopButton, {.shopShown = true}},
                    // With no video to show, no coins and nothing else.
                    ButtonCase{"Reward", &UIController::rewardButton, {}},
                    // The scene is loaded again: its fresh controller has shown nothing yet.
                    ButtonCase{"Restart", &UIController::restartButton, {.sceneLoads = 1}},
                    ButtonCase{"NextLevel", &UIController::nextLevelButton, {.sceneLoads = 1}}),
    [](const testing::TestParamInfo<ButtonCase>& info) { return info.param.name; });

TEST_F(UIControllerTest, RestartLoadsTheActiveSceneByItsName)
{
    world.RegisterScene("Other", [](World& w) { w.CreateObject("Other"); });
    Handle<UIController> before(ui);
    Click(ui->restartButton);
    Step(1, kStep);

    EXPECT_EQ(world.ActiveSceneName(), kSceneName);
    EXPECT_FALSE(before);
    EXPECT_NE(world.FindObjectOfType<UIController>(), nullptr);
}

TEST_F(UIControllerTest, AnEmptyLinkOpensNothingAndSaysWhichOne)
{
    ui->secondLinkUrl.clear();
    Log::StartCapture();

    Click(ui->secondLinkButton);

    EXPECT_TRUE(device.OpenedUrls().empty());
    EXPECT_TRUE(Log::CapturedContains("secondLinkUrl"));
}

}  // namespace
}  // namespace spinshot
