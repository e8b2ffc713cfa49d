// The Records panel in the real game scene: the menu's crown opens it with the records as they
// stand, in the player's language, over the whole screen so that no press reaches the play and
// no shot leaves; its close button closes it; on three screen shapes its card and every tile
// stay on the screen, clear of the banner.
#include "game/scenes/RecordsPanel.h"

#include "engine/ui/Button.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/Text.h"
#include "game/gameflow/PlayerRecords.h"
#include "game/scenes/GameButtons.h"
#include "game/shooting/ShootingPlayer.h"
#include "game/ui/RecordsView.h"
#include "game/ui/UIController.h"
#include "tests/game/scenes/GameScreenScene.h"

#include <gtest/gtest.h>

namespace spinshot {
namespace {

using B = GameButtons;
using R = RecordsPanel;

class RecordsPanelTest : public test::GameScreenScene
{
protected:
    PanelGroup& Panel() const { return *Find({R::kPanelName})->GetComponent<PanelGroup>(); }
    GameObject& Close() const { return *Find({R::kPanelName, R::kCardName, R::kCloseButtonName}); }
    Text& Number(const char* tile) const
    {
        return *Find({R::kPanelName, R::kCardName, R::kTilesName, tile, "Number"})
                    ->GetComponent<Text>();
    }
    Text& Caption(const char* tile) const
    {
        return *Find({R::kPanelName, R::kCardName, R::kTilesName, tile, "Caption"})
                    ->GetComponent<Text>();
    }
    // The menu's toggle, the 0.2 s the menu takes to drop down, the crown, and the fade.
    void OpenRecords()
    {
        Tap(*Find({"GameButtons", B::kMenuButtonName}));
        Step(20);
        GameObject& crown = *Find({"GameButtons", B::kMenuName, B::kSpareButtonName});
        ASSERT_EQ(events.RaycastTop(CentreOf(crown)), &crown);
        Tap(crown);
        Step(15);
    }
    bool StartOverlayShown() const
    {
        return UIController::Instance().startScreenGroup->interactable;
    }
};

TEST_F(RecordsPanelTest, TheCrownOpensTheRecordsAndTheirCloseButtonClosesThem)
{
    Load();
    ASSERT_EQ(Panel().Alpha(), 0.0f);
    ASSERT_FALSE(Panel().blocksRaycasts);
    OpenRecords();
    EXPECT_TRUE(UIController::Instance().IsRecordsOpen());
    EXPECT_EQ(Panel().Alpha(), 1.0f);
    EXPECT_TRUE(Panel().interactable);
    // Nothing leaves while the records cover the play, and a press on them stays there.
    EXPECT_FALSE(ShootingPlayer::Instance().ShotAllowed());
    Tap(glm::vec2(540.0f, 1500.0f));
    EXPECT_TRUE(StartOverlayShown());
    EXPECT_EQ(ShootingPlayer::Instance().LiveProjectileCount(), 0u);

    ASSERT_EQ(events.RaycastTop(CentreOf(Close())), &Close());
    Tap(Close());
    Step(15);
    EXPECT_FALSE(UIController::Instance().IsRecordsOpen());
    EXPECT_EQ(Panel().Alpha(), 0.0f);
    EXPECT_FALSE(Panel().blocksRaycasts);
    EXPECT_TRUE(UIController::Instance().IsMenuOpen()) << "back to the menu it came from";
    EXPECT_TRUE(StartOverlayShown());
}

TEST_F(RecordsPanelTest, ItShowsTheRecordsAsTheyStandInThePlayersLanguage)
{
    StoreInt("Level", 12);
    StoreInt(PlayerRecords::kLevelsCompletedKey, 11);
    StoreInt(PlayerRecords::kShotsKey, 41);
    StoreInt(PlayerRecords::kHitsKey, 32);
    StoreInt(PlayerRecords::kBestStreakKey, 3);
    StoreInt(PlayerRecords::kCleanStagesKey, 21);
    StoreInt(PlayerRecords::kPlaySecondsKey, 2 * 3600 + 59 * 60);
    Load({1080, 1920}, "ru");
    OpenRecords();
    EXPECT_EQ(Number("BestLevel").text, "12");
    EXPECT_EQ(Caption("LevelsCompleted").text, "уровней пройдено");
    EXPECT_EQ(Number("Shots").text, "41");
    EXPECT_EQ(Caption("Shots").text, "выстрел");
    EXPECT_EQ(Caption("Hits").text, "попадания");
    EXPECT_EQ(Number("Accuracy").text, "78%");
    EXPECT_EQ(Caption("BestStreak").text, "попадания подряд");
    EXPECT_EQ(Caption("CleanStages").text, "этап без промаха");
    EXPECT_EQ(Number("PlayTime").text, "2");
    EXPECT_EQ(Caption("PlayTime").text, "часа в игре");
}

class RecordsPanelScreenTest : public RecordsPanelTest,
                               public testing::WithParamInterface<glm::vec2>
{};

TEST_P(RecordsPanelScreenTest, TheCardAndItsTilesStayOnTheScreen)
{
    glm::vec2 screen = GetParam();
    Load(screen);
    OpenRecords();
    // Clear of the banner's strip at the bottom.
    Rect visible{{0.0f, 0.0f}, {screen.x, 0.94f * screen.y}};
    Rect card = ScreenRectOf(*Find({R::kPanelName, R::kCardName}));
    EXPECT_TRUE(Inside(card, visible));
    EXPECT_TRUE(Inside(ScreenRectOf(*Find({R::kPanelName, R::kCardName, "Crown"})), visible));
    EXPECT_TRUE(Inside(ScreenRectOf(Close()), card));
    Rect title = ScreenRectOf(*Find({R::kPanelName, R::kCardName, "Title"}));
    EXPECT_FALSE(Overlap(title, ScreenRectOf(Close())));
    const Transform& tiles = Find({R::kPanelName, R::kCardName, R::kTilesName})->GetTransform();
    ASSERT_EQ(tiles.ChildCount(), RecordsView::kRecordCount);
    std::vector<Rect> placed;
    for (int i = 0; i < tiles.ChildCount(); ++i) {
        const GameObject& tile = tiles.Child(i).GetGameObject();
        SCOPED_TRACE(tile.name);
        Rect rect = ScreenRectOf(tile);
        EXPECT_TRUE(Inside(rect, card));
        EXPECT_FALSE(Overlap(rect, title));
        for (const Rect& other : placed)
            EXPECT_FALSE(Overlap(rect, other));
        placed.push_back(rect);
        for (const char* part : {"Number", "Caption"})
            EXPECT_TRUE(Inside(ScreenRectOf(tile.GetTransform().Find(part)->GetGameObject()), rect))
                << part;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, RecordsPanelScreenTest,
                         testing::Values(glm::vec2(1080, 1920), glm::vec2(1536, 2048),
                                         glm::vec2(1920, 1080)));

}  // namespace
}  // namespace spinshot
