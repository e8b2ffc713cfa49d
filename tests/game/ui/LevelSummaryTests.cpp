#include "game/ui/LevelSummary.h"

#include "engine/core/GameObject.h"
#include "engine/device/RecordingDevice.h"
#include "engine/ui/Text.h"
#include "tests/common/WorldFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace spinshot {
namespace {

class LevelSummaryTest : public WorldFixture
{
protected:
    LevelSummary& Build(const char* language)
    {
        device.emplace(world, language);
        GameObject& panel = world.CreateObject("LevelCompletePanel");
        LevelSummary& summary = panel.AddComponent<LevelSummary>();
        summary.title = Handle<Text>(world.CreateObject("Title").AddComponent<Text>());
        summary.coinsText = Handle<Text>(world.CreateObject("Coins").AddComponent<Text>());
        summary.titleText = {"", "Уровень {level} пройден!", "Level {level} complete!"};
        summary.countSeconds = 1.0f;
        Step();
        return summary;
    }

    std::optional<RecordingDevice> device;
};

TEST_F(LevelSummaryTest, TheTitleNamesTheLevelJustFinishedInEitherLanguage)
{
    LevelSummary& english = Build("en");
    english.Show(3, 0);
    EXPECT_EQ(english.title->text, "Level 3 complete!");
    english.Show(120, 0);
    EXPECT_EQ(english.title->text, "Level 120 complete!");

    device.reset();
    LevelSummary& russian = Build("ru");
    russian.Show(3, 0);
    EXPECT_EQ(russian.title->text, "Уровень 3 пройден!");
}

TEST_F(LevelSummaryTest, TheCoinsEarnedCountUpFromZeroAndStopAtTheirTotal)
{
    LevelSummary& summary = Build("en");
    summary.Show(4, 37);
    EXPECT_EQ(summary.coinsText->text, "+0");

    int last = 0;
    bool between = false;
    for (int frame = 1; frame <= 60; ++frame) {
        Step();
        EXPECT_GE(summary.ShownCoins(), last) << "frame " << frame;
        between = between || (summary.ShownCoins() > 0 && summary.ShownCoins() < 37);
        last = summary.ShownCoins();
    }
    EXPECT_TRUE(between) << "it counts, rather than jumping to the total";
    EXPECT_EQ(summary.coinsText->text, "+37");
    Step(30);
    EXPECT_EQ(summary.coinsText->text, "+37");

    summary.Show(5, 0);
    EXPECT_EQ(summary.coinsText->text, "+0") << "nothing to count";
}

}  // namespace
}  // namespace spinshot
