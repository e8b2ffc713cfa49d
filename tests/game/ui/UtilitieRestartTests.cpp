// UtilitieRestart: it finds the button on its own object when the scene starts, and each press
// loads the active scene again by its name, whichever scene that is.
#include "game/ui/UtilitieRestart.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "tests/common/WorldFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace spinshot {
namespace {

class UtilitieRestartTest : public WorldFixture, public testing::WithParamInterface<const char*>
{
protected:
    UtilitieRestartTest()
    {
        for (const char* name : {"Menu", "Level"})
            world.RegisterScene(name, [this](World& w) {
                GameObject& object = w.CreateObject("Restart");
                button = &object.AddComponent<Button>();
                restart = &object.AddComponent<UtilitieRestart>();
            });
    }

    Button* button = nullptr;
    UtilitieRestart* restart = nullptr;
};

TEST_P(UtilitieRestartTest, EachPressLoadsTheActiveSceneAgain)
{
    world.LoadSceneNow(GetParam());
    EXPECT_FALSE(restart->button) << "found when the scene starts";
    Step();
    EXPECT_EQ(restart->button.Get(), button);
    int loads = world.SceneLoadCount();
    for (int press = 1; press <= 2; ++press) {
        button->onClick.Invoke();
        Step();
        EXPECT_EQ(world.SceneLoadCount(), loads + press);
        EXPECT_EQ(world.ActiveSceneName(), GetParam());
        Step();
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, UtilitieRestartTest, testing::Values("Menu", "Level"));

}  // namespace
}  // namespace spinshot
