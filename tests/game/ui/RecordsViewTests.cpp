// The Records panel's tiles: each record's number with its words in the form the number takes,
// in both languages; the time played in its largest whole unit; no accuracy before a shot; and
// the tiles filled from the records as they stand when the panel opens.
#include "game/ui/RecordsView.h"

#include "engine/device/Language.h"
#include "engine/device/RecordingDevice.h"
#include "engine/ui/Text.h"
#include "game/gameflow/GameController.h"
#include "game/gameflow/PlayerRecords.h"
#include "game/settings/RecordsSettings.h"
#include "tests/common/WorldFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace spinshot {
namespace {

using R = RecordsView;

std::string Tile(const R::Shown& shown)
{
    return shown.number + " " + shown.caption;
}

TEST(RecordsViewTest, NumbersCarryTheirWordsInTheFormTheyTake)
{
    RecordsSettings texts;
    R::Values values;
    values.bestLevel = 12;
    values.levelsCompleted = 11;
    values.shots = 2;
    values.hits = 1;
    values.accuracyPercent = 50;
    values.bestStreak = 22;
    values.cleanStages = 5;
    values.playSeconds = 45;

    auto ru = R::Describe(values, texts, Language::Russian);
    EXPECT_EQ(Tile(ru[R::BestLevel]), "12 лучший уровень");
    EXPECT_EQ(Tile(ru[R::LevelsCompleted]), "11 уровней пройдено");
    EXPECT_EQ(Tile(ru[R::Shots]), "2 выстрела");
    EXPECT_EQ(Tile(ru[R::Hits]), "1 попадание");
    EXPECT_EQ(Tile(ru[R::Accuracy]), "50% точность");
    EXPECT_EQ(Tile(ru[R::BestStreak]), "22 попадания подряд");
    EXPECT_EQ(Tile(ru[R::CleanStages]), "5 этапов без промаха");
    EXPECT_EQ(Tile(ru[R::PlayTime]), "45 секунд в игре");

    auto en = R::Describe(values, texts, Language::English);
    EXPECT_EQ(Tile(en[R::BestLevel]), "12 best level");
    EXPECT_EQ(Tile(en[R::LevelsCompleted]), "11 levels completed");
    EXPECT_EQ(Tile(en[R::Shots]), "2 shots");
    EXPECT_EQ(Tile(en[R::Hits]), "1 hit");
    EXPECT_EQ(Tile(en[R::BestStreak]), "22 hits in a row");
    EXPECT_EQ(Tile(en[R::CleanStages]), "5 stages without a miss");
    EXPECT_EQ(Tile(en[R::PlayTime]), "45 seconds played");
}

TEST(RecordsViewTest, AFreshPlayerHasNoAccuracyYet)
{
    RecordsSettings texts;
    R::Values fresh;
    auto shown = R::Describe(fresh, texts, Language::English);
    EXPECT_EQ(shown[R::Accuracy].number, texts.noAccuracy);
    EXPECT_EQ(Tile(shown[R::Shots]), "0 shots");
    EXPECT_EQ(Tile(R::Describe(fresh, texts, Language::Russian)[R::LevelsCompleted]),
              "0 уровней пройдено");
}

struct TimeCase
{
    int seconds;
    const char* russian;
    const char* english;
};

void PrintTo(const TimeCase& c, std::ostream* out)
{
    *out << c.seconds << " s";
}

class RecordsPlayTimeTest : public testing::TestWithParam<TimeCase>
{};

TEST_P(RecordsPlayTimeTest, TheTimePlayedShowsInItsLargestWholeUnit)
{
    const TimeCase& c = GetParam();
    RecordsSettings texts;
    R::Values values;
    values.playSeconds = c.seconds;
    EXPECT_EQ(Tile(R::Describe(values, texts, Language::Russian)[R::PlayTime]), c.russian);
    EXPECT_EQ(Tile(R::Describe(values, texts, Language::English)[R::PlayTime]), c.english);
}

INSTANTIATE_TEST_SUITE_P(
    Times, RecordsPlayTimeTest,
    testing::Values(TimeCase{0, "0 секунд в игре", "0 seconds played"},
                    TimeCase{1, "1 секунда в игре", "1 second played"},
                    TimeCase{59, "59 секунд в игре", "59 seconds played"},
                    TimeCase{60, "1 минута в игре", "1 minute played"},
                    TimeCase{3 * 60 + 59, "3 минуты в игре", "3 minutes played"},
                    TimeCase{3599, "59 минут в игре", "59 minutes played"},
                    TimeCase{3600, "1 час в игре", "1 hour played"},
                    TimeCase{21 * 3600 + 3599, "21 час в игре", "21 hours played"},
                    TimeCase{2147483647, "596523 часа в игре", "596523 hours played"}));

// The tiles show what the records and the level being played hold as the panel opens.
class RecordsViewSceneTest : public WorldFixture
{};

TEST_F(RecordsViewSceneTest, RefreshFillsTheTilesFromTheRecords)
{
    RecordingDevice device(world, "ru");
    store.SetInt("Level", 7);
    store.SetInt(PlayerRecords::kShotsKey, 4);
    store.SetInt(PlayerRecords::kHitsKey, 3);
    world.BeginDeferAwake();
    world.CreateObject("GameController").AddComponent<GameController>();
    world.CreateObject("PlayerRecords").AddComponent<PlayerRecords>();
    RecordsView& view = world.CreateObject("Records").AddComponent<RecordsView>();
    for (R::Tile& tile : view.tiles) {
        tile.number = Handle<Text>(world.CreateObject("Number").AddComponent<Text>());
        tile.caption = Handle<Text>(world.CreateObject("Caption").AddComponent<Text>());
    }
    world.EndDeferAwake();

    view.Refresh();

    EXPECT_EQ(view.tiles[R::BestLevel].number->text, "7");
    EXPECT_EQ(view.tiles[R::Shots].number->text, "4");
    EXPECT_EQ(view.tiles[R::Shots].caption->text, "выстрела");
    EXPECT_EQ(view.tiles[R::Hits].caption->text, "попадания");
    EXPECT_EQ(view.tiles[R::Accuracy].number->text, "75%");
}

}  // namespace
}  // namespace spinshot
