// BackToMenu: its button loads the scene "Menu" at the end of the frame, from any scene; without
// a button beside it, it says so.
#include "game/ui/BackToMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "tests/common/WorldFixture.h"

#include <gtest/gtest.h>

namespace spinshot {
namespace {

constexpr const char* kLevelScene = "Level";

class BackToMenuTest : public WorldFixture
{
protected:
    BackToMenuTest()
    {
        world.RegisterScene(BackToMenu::kMenuSceneName, [](World& w) { w.CreateObject("Title"); });
        world.RegisterScene(kLevelScene, [this](World& w) {
            GameObject& home = w.CreateObject("Home");
            if (withButton)
                button = &home.AddComponent<Button>();
            home.AddComponent<BackToMenu>();
        });
    }
    ~BackToMenuTest() override { Log::StopCapture(); }

    bool withButton = true;
    Button* button = nullptr;
};

TEST_F(BackToMenuTest, ItsButtonLoadsTheMenuAtTheEndOfTheFrame)
{
    EXPECT_STREQ(BackToMenu::kMenuSceneName, "Menu");
    world.LoadSceneNow(kLevelScene);
    Step();
    button->onClick.Invoke();
    EXPECT_EQ(world.ActiveSceneName(), kLevelScene);
    Step();
    EXPECT_EQ(world.ActiveSceneName(), BackToMenu::kMenuSceneName);
}

TEST_F(BackToMenuTest, WithoutAButtonItSaysSo)
{
    Log::StartCapture();
    withButton = false;
    world.LoadSceneNow(kLevelScene);
    Step();
    EXPECT_TRUE(Log::CapturedContains("BackToMenu on 'Home' has no button"));
    EXPECT_EQ(world.ActiveSceneName(), kLevelScene);
}

}  // namespace
}  // namespace spinshot
