// The level-complete panel in the real game scene, the bot playing the level to its end: the
// panel names the level just finished in the player's language, counts up the coins the level
// earned, and the celebration is drawn over every other canvas of the screen.
#include "game/scenes/LevelCompletePanel.h"

#include "engine/core/Random.h"
#include "engine/device/RecordingDevice.h"
#include "engine/input/PointerInput.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/Text.h"
#include "game/core/SaveManager.h"
#include "game/gameflow/GameController.h"
#include "game/scenes/CelebrationTemplate.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/PausePanel.h"
#include "game/settings/GameSettings.h"
#include "game/shop/MoneyController.h"
#include "game/ui/UIController.h"
#include "tests/common/WorldFixture.h"
#include "tests/game/scenes/ShippedContent.h"
#include "tools/autoplay/AutoPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>

namespace spinshot {
namespace {

constexpr int kFrameBudget = 60 * 60;

struct PanelCase
{
    const char* language;
    int level;
    const char* title;
};

void PrintTo(const PanelCase& c, std::ostream* out)
{
    *out << c.language << " " << c.level;
}

class LevelCompletePanelTest : public WorldFixture, public testing::WithParamInterface<PanelCase>
{
protected:
    PointerInput input{world};
    EventSystem events{world, input};
    PhysicsSystem physics{world};
};

TEST_P(LevelCompletePanelTest, NamesTheLevelJustFinishedAndCountsUpTheCoinsItEarned)
{
    const PanelCase& c = GetParam();
    RecordingDevice device(world, c.language);
    Result<GameSettings> settings =
        GameSettings::Load(test::ShippedContent(GameSettings::kFileName));
    ASSERT_TRUE(settings.Ok()) << settings.Error();
    store.SetInt(std::string(GameScene::kSaveKeyPrefix) + "Level", c.level);
    Random::Seed(5);
    GameScene::Register(world, settings.Value());
    world.LoadSceneNow(GameScene::kSceneName);
    AutoPlayer bot(world, input);
    UIController& interface = UIController::Instance();
    for (int frame = 0; frame < kFrameBudget && !interface.IsLevelComplete(); ++frame)
        Step();
    ASSERT_TRUE(interface.IsLevelComplete());
    bot.SetPaused(true);  // no "next level" press: the panel stays

    Transform& panel = interface.levelCompleteGroup->GetTransform();
    EXPECT_EQ(
        panel.Find(LevelCompletePanel::kTitleName)->GetGameObject().GetComponent<Text>()->text,
        c.title);
    EXPECT_EQ(SaveManager::LoadInt("Level", 0), c.level + 1) << "the next level is saved";
    EXPECT_EQ(GameController::Instance().levelText->text, std::to_string(c.level))
        << "the HUD does not run ahead of the panel";

    int earned = MoneyController::Instance().EarnedInScene();
    EXPECT_GT(earned, 0) << "the road's coins were picked up";
    const Text& coins = *panel.Find(LevelCompletePanel::kCoinsName)
                             ->Find("Amount")
                             ->GetGameObject()
                             .GetComponent<Text>();
    EXPECT_LT(std::stoi(coins.text.substr(1)), earned) << "counting starts low";
    Step(static_cast<int>(60.0f * settings.Value().effects.celebration.coinCountSeconds) + 2);
    EXPECT_EQ(coins.text, "+" + std::to_string(earned));

    // In front of everything but the pause overlay, which covers the whole game when it shows.
    const std::vector<Canvas*>& order = Canvas::InDrawOrder();
    auto confetti = std::find_if(order.begin(), order.end(), [](const Canvas* canvas) {
        return canvas->GetGameObject().name == CelebrationTemplate::kName;
    });
    ASSERT_NE(confetti, order.end());
    for (auto later = confetti + 1; later != order.end(); ++later)
        EXPECT_EQ((*later)->GetGameObject().name, PausePanel::kRootName)
            << "the confetti is drawn in front of everything";
}

INSTANTIATE_TEST_SUITE_P(Languages, LevelCompletePanelTest,
                         testing::Values(PanelCase{"en", 3, "Level 3 complete!"},
                                         PanelCase{"ru", 3, "Уровень 3 пройден!"},
                                         PanelCase{"en", 7, "Level 7 complete!"}),
                         [](const testing::TestParamInfo<PanelCase>& info) {
                             return std::string(info.param.language) +
                                    std::to_string(info.param.level);
                         });

}  // namespace
}  // namespace spinshot
